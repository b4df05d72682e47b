#pragma once
// NavMeshSurface: the world's navigation mesh service. It gathers every active NavMeshSource into
// one mesh (at the first step after the set of sources changed, i.e. after a scene load, or on
// Build()) and carves the enabled obstacles into it; its NavMeshQuery answers the questions and
// its NavMeshCrowd moves all agents in the Update phase, the way Detour splits building, queries
// and the crowd. The NavMesh queries and the components reach it through the world.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCrowd.h"
#include "engine/nav/NavMeshQuery.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSource;

class NavMeshSurface final : public System {
 public:
  static constexpr int kOrder = -100;  // agents move before routines and tweens of the frame

  // The world's surface, installed on first use.
  static NavMeshSurface& Of(World& world);
  static NavMeshSurface* Find(World& world);

  explicit NavMeshSurface(World& world);
  ~NavMeshSurface() override;

  NavBuildSettings settings;  // used by the next build
  bool autoBuild = true;      // rebuild at the next step or query once sources changed
  // The most agents the crowd takes (it starts smaller and doubles when full, up to this).
  int& maxAgents = crowd_.maxAgents;

  // Builds now from every active source. False, with one log line saying why, when nothing
  // walkable came of it: the old mesh is gone then and agents report that they cannot move.
  // Unchanged geometry and settings keep the current mesh.
  bool Build();
  void MarkDirty() { dirty_ = true; }
  bool HasMesh() const { return data_ != nullptr; }
  const std::string& BuildError() const { return buildError_; }
  int BuildCount() const { return buildCount_; }
  int PolygonCount() const { return polygons_; }

  bool SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask);
  bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask);
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path);

  // Builds if due, carves obstacles that changed, then moves every agent by dt seconds.
  void Step(float dt);
  int Order() const override { return kOrder; }
  void OnUpdate() override;

  // --- for the nav components ---
  void AddSource(NavMeshSource* s);
  void RemoveSource(NavMeshSource* s);
  void AddObstacle(NavMeshObstacle* o);
  void RemoveObstacle(NavMeshObstacle* o);
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  bool AgentSetDestination(NavMeshAgent& a);
  bool AgentWarp(NavMeshAgent& a, const Vector3& position);
  void AgentResetPath(NavMeshAgent& a);
  void AgentSetStopped(NavMeshAgent& a);

 private:
  void Sync();  // a pending build, obstacle carves and the tile rebuilds they cause
  void UpdateObstacles();
  void FlushTiles();
  void SetBuildError(std::string why);

  World& world_;
  NavMeshDataPtr data_;
  // Declared after the mesh they point into, so they are gone before it.
  NavMeshQuery query_;
  NavMeshCrowd crowd_{query_};
  std::vector<NavMeshSource*> sources_;
  std::vector<NavMeshObstacle*> obstacles_;
  std::string buildError_;
  int buildCount_ = 0;
  int polygons_ = 0;
  bool dirty_ = true;
  bool warnedObstacles_ = false;
};

}  // namespace engine
