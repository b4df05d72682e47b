/*
 * Wraps the navigation agent found in Awake; the other methods check for it and do nothing, or
 * answer false, without it. A knock-back borrows the agent: it raises the speed, stops the
 * turning, sends the agent to a point away from the other object and puts speed and turning back
 * from a delayed call.
 */
#include "game/bots/AgentControllerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/Tweens.h"

using namespace engine;

ENGINE_COMPONENT(AgentControllerR);

void AgentControllerR::Awake() {
  agent_ = GetComponent<NavMeshAgent>();
  if (!agent_) {
    Log::Warning("[" + std::string(TypeName()) + "] '" + gameObject()->Path() + "' has no NavMeshAgent");
    return;
  }
  // Read once here, because a knock-back sets the agent's own value to 0.
  originalAngularSpeed = agent_->angularSpeed;
}

bool AgentControllerR::IsMoving() const {
  const NavMeshAgent* a = Agent();
  return a && math::SqrMagnitude(a->velocity()) > 0.01f;
}

void AgentControllerR::Active(bool on) {
  if (NavMeshAgent* a = Agent()) a->SetEnabled(on);
}

void AgentControllerR::StopMove() {
  NavMeshAgent* a = Agent();
  if (a && a->IsActiveAndEnabled()) a->SetDestination(transform()->Position());
}

void AgentControllerR::SetStopDistance(float distance) {
  if (NavMeshAgent* a = Agent()) a->stoppingDistance = distance;
}

void AgentControllerR::KnockBack(const Transform* other, float range, std::function<void()> finish) {
  NavMeshAgent* a = Agent();
  if (!a || !other) return;
  const Vector3 position = transform()->Position();
  const Vector3 away = position - other->Position();
  const float awayLength = math::Magnitude(away);
  // Two objects on the same spot give no direction, and dividing by that length would yield NaN;
  // the target is then the bot's own position.
  const Vector3 direction = awayLength > 0.00001f ? away / awayLength : Vector3(0.0f);
  const Vector3 target = position + direction * range;

  Vector3 destination = target;
  NavMeshHit hit;
  if (NavMesh::Raycast(position, target, &hit, NavMesh::AllAreas)) {
    // Short of the edge, so the agent does not end pressed against it.
    const Vector3 back = position - hit.position;
    const float backLength = math::Magnitude(back);
    // One unit back from the edge: with range 5 and an edge 3 away, the destination is 2 away.
    destination = backLength > 0.00001f ? hit.position + back / backLength : hit.position;
  }

  const float speed = a->speed;
  a->speed = 1000;
  a->angularSpeed = 0;
  // A disabled agent is not sent anywhere, but the timer below still runs and calls finish.
  if (a->IsActiveAndEnabled()) a->SetDestination(destination);
  Tweens::DelayedCall(
      2.0f,
      [this, speed, finish = std::move(finish)] {
        if (NavMeshAgent* agent = Agent()) {
          agent->speed = speed;
          agent->angularSpeed = originalAngularSpeed;
        }
        if (finish) finish();
      },
      /*ignoreTimeScale=*/true)
      .SetLink(this);
}
