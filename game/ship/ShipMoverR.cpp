/*
 * Turns joystick input into hull motion, roll and engine sound. Input stores a heading and a
 * wanted speed and kicks the roll and the engine's yaw; Step then closes the gap to them frame by
 * frame. The roll runs even with nobody driving, so a swing can die out after a trip, whereas
 * travel and turning need IsActive. Sound is set last, from the speed just computed.
 */
#include "game/ship/ShipMoverR.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterBody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManagerR.h"
#include "game/ship/BoatEngineR.h"

ENGINE_COMPONENT(ShipMoverR);

void ShipMoverR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "graphic", graphic);
  engine::Field(v, "boat", boat);
  engine::Field(v, "baseMovementSpeed", baseMovementSpeed);
  engine::Field(v, "rotationSpeed", rotationSpeed);
  engine::Field(v, "speedUpdateStrength", speedUpdateStrength);
  engine::Field(v, "engineSound", engineSound);
  engine::Field(v, "minEnginePitch", minEnginePitch);
  engine::Field(v, "maxEnginePitch", maxEnginePitch);
  engine::Field(v, "minEngineVolume", minEngineVolume);
  engine::Field(v, "maxEngineVolume", maxEngineVolume);
}

void ShipMoverR::Awake() {
  engine_ = GetComponentInChildren<BoatEngineR>(true);
  character_ = GetComponent<engine::CharacterBody>();
}

void ShipMoverR::Start() { UpdateEngineSound(); }

float ShipMoverR::speed() const {
  if (!IsCatchingFish) return baseMovementSpeed;
  GameManagerR* gm = GameManagerR::Ins();
  return gm && gm->Configs() ? gm->Configs()->CatchMoveSpeed : AquariumConfigsR{}.CatchMoveSpeed;
}

void ShipMoverR::Active(bool value) {
  IsActive = value;
  targetRotation = engine::math::Euler(0.0f, -180.0f, 0.0f);
  movementSpeed = 0;
  UpdateEngineSound();
}

void ShipMoverR::SetRotation(const engine::Vector3& euler, float time) {
  if (engine::Transform* g = graphic.Get()) engine::Tweens::Rotate(g, euler, time);
}

namespace {
float Yaw360(const engine::Quaternion& q) {
  // fmod keeps the sign, so a negative yaw still has to be lifted: -90 becomes 270.
  const float y = std::fmod(engine::math::ToEuler(q).y, 360.0f);
  return y < 0 ? y + 360.0f : y;
}
}  // namespace

void ShipMoverR::OnChangeMovementInput(engine::Vector2 input) {
  if (!IsActive) return;
  if (std::abs(input.x) > INPUT_DEAD_ZONE || std::abs(input.y) > INPUT_DEAD_ZONE) {
    targetRotation = engine::math::LookRotation(engine::Vector3(input.x, 0.0f, input.y));
    const float current = graphic ? Yaw360(graphic->Rotation()) : Yaw360(transform()->Rotation());
    const float d = Yaw360(targetRotation) - current;
    // The sign follows the shorter way round: from 30 to 90 d is 60 and -60 is passed; from 10 to
    // 350 d is 340 and stays positive, like the 20 passed for a turn from 30 to 10.
    ChangeZAngle(std::abs(d) < 180.0f ? -d : d);
  }
  // Set even inside the dead zone, so a zero input lets the boat coast to a stop on its last
  // heading.
  movementSpeedInput = glm::length(input);
}

void ShipMoverR::ChangeZAngle(float angle) {
  const float s = Z_ANGLE_INPUT_STRENGTH * angle * world().time.deltaTime;
  maxOuter = std::max(maxOuter, s);
  outerForce = std::clamp(outerForce + s, -OUTER_FORCE_CLAMP, OUTER_FORCE_CLAMP);
  if (BoatEngineR* e = engine_.Get()) e->OnChangeAngle(angle);
}

void ShipMoverR::Update() { Step(world().time.deltaTime); }

void ShipMoverR::StepRoll(float dt) {
  // The pull back grows with the lean and acts on both the angle and outerForce, which carries
  // over to the next call like a speed, so the hull swings past upright. At dt 0.02 a lean of 5
  // with no force becomes 4.9, and the force about -0.099.
  const float z = zAngle * dt * INNER_FORCE_POWER;
  const float k = std::clamp(ROLL_DAMPING * dt, 0.0f, 1.0f);
  zAngle = zAngle + outerForce - z;
  outerForce = outerForce - z * (1.0f - k);
  if (engine::Transform* b = boat.Get()) {
    engine::Vector3 e = engine::math::ToEuler(b->LocalRotation());
    e.z = zAngle;
    b->SetLocalRotation(engine::math::Euler(e));
  }
}

void ShipMoverR::Step(float dt) {
  StepRoll(dt);
  if (IsActive) {
    movementSpeed += (movementSpeedInput - movementSpeed) * std::clamp(speedUpdateStrength * dt, 0.0f, 1.0f);
    engine::Transform* g = graphic ? graphic.Get() : transform();
    const float a = engine::math::Angle(g->LocalRotation(), targetRotation);
    // Uses the facing before this frame's turn. A hull 90 degrees off its heading gets half the
    // speed, and one pointing the opposite way gets none until it has begun to turn.
    engine::Vector3 motion = g->Forward() * (movementSpeed * speed() * HeadingFactor(a) * dt);
    motion.y = 0;  // the boat keeps to the surface
    if (character_ && character_->IsActiveAndEnabled()) character_->Move(motion);
    else transform()->SetPosition(transform()->Position() + motion);
    const engine::Quaternion turned =
        glm::normalize(engine::math::Lerp(g->Rotation(), targetRotation, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
    g->SetLocalRotation(turned);
  }
  UpdateEngineSound();
}

float ShipMoverR::EnginePitch() const {
  // An input of (1, 1) has length 1.41, so the speed can exceed 1; the clamp holds the pitch at
  // its high end.
  return engine::math::Lerp(minEnginePitch, maxEnginePitch, std::clamp(movementSpeed, 0.0f, 1.0f));
}

float ShipMoverR::EngineVolume() const {
  if (!IsActive) return 0;
  return engine::math::Lerp(minEngineVolume, maxEngineVolume, std::clamp(movementSpeed, 0.0f, 1.0f));
}

void ShipMoverR::UpdateEngineSound() {
  engine::AudioSource* s = engineSound.Get();
  if (!s) return;
  s->pitch = EnginePitch();
  s->volume = EngineVolume();
  if (IsActive && !s->isPlaying()) s->Play();
  else if (!IsActive && s->isPlaying()) s->Stop();
}
