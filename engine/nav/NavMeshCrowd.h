#pragma once
// NavMeshCrowd: every agent of the world in one DetourCrowd. It places agents on the mesh, hands
// them their targets, steps them and writes their moves back; it grows as agents join. It never
// builds: the surface hands it each new mesh and the queries it places agents with.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

class dtCrowd;
class dtNavMesh;

namespace engine {

class NavMeshAgent;
class NavMeshQuery;

class NavMeshCrowd {
 public:
  static constexpr int kMaxFilters = 16;

  explicit NavMeshCrowd(NavMeshQuery& query);
  ~NavMeshCrowd();  // its agents are left off the mesh
  NavMeshCrowd(const NavMeshCrowd&) = delete;
  NavMeshCrowd& operator=(const NavMeshCrowd&) = delete;

  // The most agents it takes. It starts smaller and doubles when full, up to this: its step walks
  // every slot of its capacity, used or not.
  int maxAgents = 512;

  // A crowd on a new mesh, big enough for the agents it has; none is placed yet.
  void Create(dtNavMesh* mesh);
  // Off the mesh: agents keep what they wanted and ask again on the next one.
  void Clear();
  bool Ready() const { return crowd_ != nullptr; }
  // Why there is no mesh, for the agents told so.
  void SetMeshProblem(std::string why) { meshProblem_ = std::move(why); }
  void ReportNoMesh();  // to every agent that wants a path

  void Add(NavMeshAgent* a, bool placeNow);
  void Remove(NavMeshAgent* a);
  void PlaceAll();
  bool Place(NavMeshAgent& a, const Vector3& at);
  // meshDue: a build is coming at the next step, which asks for the path then.
  bool SetDestination(NavMeshAgent& a, bool meshDue);
  // Onto the mesh at position, its path forgotten.
  bool Warp(NavMeshAgent& a, const Vector3& position);
  void ResetPath(NavMeshAgent& a);
  // meshDirty: the sources changed, so a resumed agent asks for its path after the rebuild.
  void SetStopped(NavMeshAgent& a, bool meshDirty);
  // Places agents that moved or wait, hands out targets, then moves every agent by dt seconds.
  void Step(float dt);

 private:
  void CreateCrowd(int capacity);
  bool Grow();  // doubles the capacity and places its agents again; false at maxAgents
  void DropAgents();
  void Unplace(NavMeshAgent& a);
  bool RequestTarget(NavMeshAgent& a);
  void PushParams(NavMeshAgent& a, bool force);
  void ReadBack(NavMeshAgent& a, float dt);
  int FilterFor(int areaMask);
  std::string NoMeshText() const;

  NavMeshQuery& query_;
  dtNavMesh* mesh_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  std::vector<int> filterMasks_;  // crowd filter index -> area mask
  std::vector<NavMeshAgent*> agents_;
  std::string meshProblem_;
  bool warnedFilters_ = false;
};

}  // namespace engine
