#pragma once
// NavMeshAgent: walks its object over the navigation mesh to a destination. The shared crowd of
// the world's NavMeshSurface moves every agent in the Update phase, steering them round each
// other; the agent then writes its transform's position and turns it towards its velocity.
// Switched off, it leaves the crowd and forgets its path; switched on, it rejoins where its
// transform stands. Moving the transform of a placed agent moves the agent there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;             // m/s
  float angularSpeed = 120.0f;    // degrees/s
  float acceleration = 8.0f;      // m/s^2
  float stoppingDistance = 0.0f;  // stops once the path left is this short
  float radius = 0.5f;            // keeps agents apart; walls keep the mesh's own radius
  float height = 2.0f;
  int areaMask = NavMesh::AllAreas;

  // Plans a path to the mesh point nearest to target and starts following it. False when the
  // agent cannot move (no mesh, not on it, or nothing walkable near target); the reason is logged.
  bool SetDestination(const Vector3& target);
  // The point last asked for (as given, before it was moved onto the mesh).
  const Vector3& destination() const { return destination_; }
  // Stops following the path and forgets it.
  void ResetPath();
  // Puts the agent at the mesh point nearest to position at once, without a path.
  bool Warp(const Vector3& position);
  // Stopped agents stand (the path is kept); resuming follows it again.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  Vector3 velocity() const { return velocity_; }
  // Along the path that is left; 0 without a path.
  float remainingDistance() const { return remaining_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return pathPending_; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Why the agent last could not move, empty when it can.
  const std::string& problem() const { return problem_; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshCrowd;  // places, steers and reads back
  void ReportProblem(std::string why);

  Vector3 destination_{0.0f};
  Vector3 target_{0.0f};  // destination_ on the mesh
  Vector3 velocity_{0.0f};
  Vector3 lastPosition_{0.0f};  // what the crowd last wrote to the transform
  float remaining_ = 0;
  int crowdIndex_ = -1;
  int filter_ = 0;
  bool wantsPath_ = false;  // a destination is set and not yet given to the crowd
  bool following_ = false;  // the crowd is walking it to target_
  bool hasPath_ = false;
  bool pathPending_ = false;
  bool stopped_ = false;
  bool finalApproach_ = false;  // close to the end: no avoidance
  bool tried_ = false;          // placing was tried at lastPosition_
  std::string problem_;
  // Pushed to the crowd; compared each step to catch field changes.
  float pushed_[5] = {-1, -1, -1, -1, -1};
};

}  // namespace engine
