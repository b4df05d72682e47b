#pragma once
// Small scenes for the navigation tests: flat ground, walls cut as holes, obstacles and agents.
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace navtest {

using namespace engine;

inline GameObject* AddSource(World& w, const char* name, Vector3 position, Vector3 size, NavArea area = NavArea::Land,
                             NavSourceShape shape = NavSourceShape::Box) {
  GameObject* g = w.CreateGameObject(name);
  g->transform()->SetPosition(position);
  auto* s = g->AddComponent<NavMeshSource>();
  s->size = size;
  s->area = area;
  s->shape = shape;
  return g;
}

// Ground whose top is y = 0, `width` by `depth` metres round the origin.
inline GameObject* AddGround(World& w, float width, float depth, NavArea area = NavArea::Land,
                             Vector3 centre = Vector3(0)) {
  return AddSource(w, "Ground", centre + Vector3(0, -0.5f, 0), {width, 1.0f, depth}, area);
}

// A wall cut out of the ground: x in [-1, 1], z in [-halfLength, halfLength].
inline GameObject* AddWall(World& w, float halfLength, Vector3 centre = Vector3(0)) {
  return AddSource(w, "Wall", centre + Vector3(0, 1, 0), {2.0f, 2.0f, 2 * halfLength}, NavArea::NotWalkable);
}

inline NavMeshObstacle* AddObstacle(World& w, Vector3 position, Vector3 size) {
  GameObject* g = w.CreateGameObject("Obstacle");
  g->transform()->SetPosition(position);
  auto* o = g->AddComponent<NavMeshObstacle>();
  o->size = size;
  return o;
}

inline NavMeshAgent* AddAgent(World& w, Vector3 position, const char* name = "Bot") {
  GameObject* g = w.CreateGameObject(name);
  g->transform()->SetPosition(position);
  return g->AddComponent<NavMeshAgent>();
}

// Frames of 1/60 s until done() holds, at most maxFrames; returns the frames run.
template <class F>
int RunUntil(World& w, int maxFrames, F&& done) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return i;
    w.Frame(1.0f / 60.0f);
  }
  return maxFrames;
}

inline bool Arrived(const NavMeshAgent& a) {
  return !a.pathPending() && a.velocity() == Vector3(0.0f) &&
         a.remainingDistance() <= std::max(a.stoppingDistance, 0.05f);
}

inline float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace navtest
