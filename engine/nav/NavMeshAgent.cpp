/*
 * The agent's own side of its dealings with the world's NavMeshSurface, which does the planning
 * and moving. Enabling registers the agent and disabling removes it; requests in between are
 * passed on with the agent itself, whose private state the surface can change as a friend. Moves
 * asked of an inactive agent are refused with a logged reason.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

ENGINE_COMPONENT(NavMeshAgent);

void NavMeshAgent::VisitFields(FieldVisitor& v) {
  Field(v, "speed", speed);
  Field(v, "angularSpeed", angularSpeed);
  Field(v, "acceleration", acceleration);
  Field(v, "stoppingDistance", stoppingDistance);
  Field(v, "radius", radius);
  Field(v, "height", height);
  Field(v, "areaMask", areaMask);
}

void NavMeshAgent::OnEnable() { NavMeshSurface::Of(world()).AddAgent(this); }

void NavMeshAgent::OnDisable() {
  // Removal comes before the reset below, so the surface still finds the agent's crowdIndex_ in
  // place.
  if (NavMeshSurface* s = NavMeshSurface::Find(world())) s->RemoveAgent(this);
  // Like a fresh agent when it comes back (pooled bots get a new destination then).
  crowdIndex_ = -1;
  velocity_ = Vector3(0.0f);
  remaining_ = 0;
  following_ = wantsPath_ = pathPending_ = hasPath_ = finalApproach_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Stored before the check, so destination() reports the last request even when it was refused.
  destination_ = target;
  if (!IsActiveAndEnabled()) {
    ReportProblem("it is not active and enabled");
    return false;
  }
  return NavMeshSurface::Of(world()).AgentSetDestination(*this);
}

void NavMeshAgent::ResetPath() {
  if (NavMeshSurface* s = NavMeshSurface::Find(world())) s->AgentResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!IsActiveAndEnabled()) {
    ReportProblem("it is not active and enabled");
    return false;
  }
  return NavMeshSurface::Of(world()).AgentWarp(*this, position);
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  // The flag is kept even without a surface.
  stopped_ = stopped;
  if (NavMeshSurface* s = NavMeshSurface::Find(world())) s->AgentSetStopped(*this);
}

void NavMeshAgent::ReportProblem(std::string why) {
  if (why == problem_) return;  // once per cause, not every frame
  problem_ = std::move(why);
  Log::Warning("[NavMeshAgent] '" + gameObject()->Path() + "' cannot move: " + problem_);
}

}  // namespace engine
