#pragma once
// Small headless scenes for the bot tests: ground from navigation sources, bots, a fixed step.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace botstest {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

inline GameObject* AddSource(World& w, Vector3 position, Vector3 size, NavArea area = NavArea::Land) {
  GameObject* g = w.CreateGameObject("Source");
  g->transform()->SetPosition(position);
  auto* s = g->AddComponent<NavMeshSource>();
  s->size = size;
  s->area = area;
  return g;
}

// Ground whose top is y = 0, `width` by `depth` metres round `centre`.
inline void AddGround(World& w, float width, float depth, Vector3 centre = Vector3(0)) {
  AddSource(w, centre + Vector3(0, -0.5f, 0), {width, 1, depth});
}

// A wall cut out of the ground: x in [x - 1, x + 1], z in [-halfLength, halfLength].
inline void AddWall(World& w, float x, float halfLength) {
  AddSource(w, {x, 1, 0}, {2, 2, 2 * halfLength}, NavArea::NotWalkable);
}

inline void Step(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Frame(kStep);
}

inline float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace botstest
