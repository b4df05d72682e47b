/*
 * Turns stick input into a stored velocity and applies it frame by frame. OnChangeMovementInput
 * sets the horizontal part and the facing, Jump sets the vertical start speed, and Step adds
 * gravity and moves the body. While isJumping holds, the stick is ignored and the facing direction
 * drives the motion until EndJump.
 */
#include "game/player/PlayerMoverR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/flow/Configs.h"
#include "game/flow/GameManagerR.h"
#include "game/profile/VehicleDataR.h"

ENGINE_COMPONENT(PlayerMoverR);

void PlayerMoverR::Awake() {
  if (!characterController) characterController = GetComponent<engine::CharacterBody>();
}

float PlayerMoverR::movementSpeed() const {
  if (IsCatchingFish) {
    const GameManagerR* gm = GameManagerR::Ins();
    if (gm && gm->Configs()) return gm->Configs()->CatchMoveSpeed;
    static const AquariumConfigsR defaults;  // a map run without the boot scene
    return defaults.CatchMoveSpeed;
  }
  if (!currentVehicle) return 10.0f + bonusSpeed;
  return currentVehicle->SpeedBooster.GetBoostValue(upgradeLevel) + bonusSpeed;
}

void PlayerMoverR::OnChangeMovementInput(engine::Vector2 input) {
  if (isJumping) return;
  moveVelocity = engine::Vector3(input.x, 0.0f, input.y);
  // Below this length the old facing is kept, since a centred stick has no direction to look
  // along.
  IsMoving = glm::length(input) > 0.01f;
  if (IsMoving) targetRotation = engine::math::LookRotation(moveVelocity);
  // Speed is taken when input arrives, so a new bonus or vehicle counts from the next stick event.
  moveVelocity *= movementSpeed();
}

void PlayerMoverR::Jump(float force, float fall) {
  fallVelocity = fall;
  jumpForce = force;
  isJumping = true;
}

void PlayerMoverR::StopRotation() {
  // Making the present rotation the target leaves Step nothing to turn.
  if (mainBody) targetRotation = mainBody->LocalRotation();
}

void PlayerMoverR::Update() { Step(world().time.deltaTime); }

void PlayerMoverR::Step(float dt) {
  engine::Transform* body = mainBody ? mainBody.Get() : transform();
  // The clamp stops a long frame from overshooting: at speed 10, a frame of 0.016 turns 16% of the
  // remaining way, one of 0.2 exactly all of it.
  body->SetLocalRotation(engine::math::Slerp(body->LocalRotation(), targetRotation, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
  if (!CanMove) return;
  if (isJumping) moveVelocity = body->Forward() * jumpForce;
  fallVelocity -= gravityScale * dt;
  moveVelocity.y = fallVelocity;
  const engine::Vector3 motion = engine::Vector3(moveVelocity.x, fallVelocity, moveVelocity.z) * dt;
  if (characterController && characterController->IsActiveAndEnabled())
    characterController->Move(motion);
  else
    transform()->SetPosition(transform()->Position() + motion);
}

void PlayerMoverR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainBody", mainBody);
  engine::Field(v, "rotationSpeed", rotationSpeed);
  engine::Field(v, "gravityScale", gravityScale);
}
