/*
 * Measures the agent's real velocity each frame, turns it into a 0..1 speed share and raises the
 * start or stop event that drives a bot's walk and idle animations. Destinations, speed and
 * acceleration go straight to the agent and are dropped when there is none. Upgrade levels become
 * a speed by a linear rule.
 */
#include "game/bots/BotMoverR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/common/NavAreaExtension.h"

using namespace engine;

ENGINE_COMPONENT(BotMoverR);

void BotMoverR::VisitFields(FieldVisitor& v) {
  Field(v, "walkRadius", walkRadius);
  Field(v, "baseMovementSpeed", baseMovementSpeed);
  Field(v, "speedIncrease", speedIncrease);
  Field(v, "targetSpeed", targetSpeed);
}

void BotMoverR::Update() {
  const NavMeshAgent* a = Agent();
  const float speed = a ? math::Magnitude(a->velocity()) : 0.0f;
  // A template with no target speed reads as full speed while it moves rather than dividing by 0.
  const float percent = targetSpeed > 0 ? speed / targetSpeed : (speed > 0 ? 1.0f : 0.0f);
  speedPercent_ = math::Clamp01(percent);
  const bool moving = speed > 0.1f;
  if (moving)
    OnStartMove();
  else
    OnStopMove();
  // Set after the events, so their listeners still read the previous frame's value; StopMove
  // clears it before raising its event.
  isMoving = moving;
}

void BotMoverR::SetDestination(const Vector3& position) {
  NavMeshAgent* a = Agent();
  if (a && a->IsActiveAndEnabled()) a->SetDestination(position);
}

void BotMoverR::StopMove() {
  AgentControllerR::StopMove();
  isMoving = false;
  OnStopMove();
}

void BotMoverR::MoveToRandomPosition() {
  const Vector3 around = transform()->Position() + world().random.InsideUnitSphere() * walkRadius;
  SetDestination(KeloExtension::NavAreaExtension::GetReachablePosition(around, walkRadius));
}

void BotMoverR::SetUpgradeLevel(int level) {
  upgradeLevel_ = level;
  // With the default fields, level 4 gives 10 + 0.5 * 4 = 12.
  SetSpeed(GetSpeed(level));
}

float BotMoverR::GetSpeed(int upgradeLevel) const {
  return baseMovementSpeed + speedIncrease * static_cast<float>(upgradeLevel);
}

float BotMoverR::GetInteractableRange() const {
  const NavMeshAgent* a = Agent();
  const float stop = a ? a->stoppingDistance : 0.0f;
  // Stopping distance 2 gives 5, which BotR compares with a squared distance: the bot has arrived
  // within about 2.24 m.
  return stop * stop + 1;
}

void BotMoverR::SetSpeed(float speed) {
  if (NavMeshAgent* a = Agent()) a->speed = speed;
}

void BotMoverR::SetAcceleration(float value) {
  if (NavMeshAgent* a = Agent()) a->acceleration = value;
}
