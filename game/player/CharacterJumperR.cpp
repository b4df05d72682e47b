/*
 * Moves a body forward at jumpForce while gravity lowers its vertical speed. Jump enables the body
 * and Update moves it until StopJump; landing is not detected here, so the caller has to end the
 * jump.
 */
#include "game/player/CharacterJumperR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(CharacterJumperR);

void CharacterJumperR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "gravityScale", gravityScale);
  engine::Field(v, "body", body);
}

void CharacterJumperR::Awake() {
  if (!body) body = GetComponent<engine::CharacterBody>();
  if (body) body->SetEnabled(false);
}

void CharacterJumperR::Jump(float force, float fall) {
  jumpForce = force;
  fallVelocity = fall;
  if (body) body->SetEnabled(true);
  isJumping_ = true;
}

void CharacterJumperR::StopJump() {
  isJumping_ = false;
  if (body) body->SetEnabled(false);
}

void CharacterJumperR::Update() {
  if (!body || !body->enabled()) return;
  const float dt = world().time.deltaTime;
  moveVelocity = transform()->Forward() * jumpForce;
  // Speed drops before the move: 5 with scale 9.81 and dt 0.1 becomes 4.019, a step of 0.4019 up.
  fallVelocity -= gravityScale * dt;
  body->Move(engine::Vector3(moveVelocity.x, fallVelocity, moveVelocity.z) * dt);
}
