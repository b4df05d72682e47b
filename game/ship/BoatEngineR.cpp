/*
 * Smooths the engine's yaw in two stages: input shifts the target at once, while the visible angle
 * closes part of the gap per fixed step, so a kick shows as a swing that lags and then fades.
 */
#include "game/ship/BoatEngineR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(BoatEngineR);

void BoatEngineR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "balanceAngle", balanceAngle);
  engine::Field(v, "maxAngle", maxAngle);
  engine::Field(v, "minAngle", minAngle);
  engine::Field(v, "rotateSpeed", rotateSpeed);
  engine::Field(v, "reduceSpeed", reduceSpeed);
  engine::Field(v, "angleInputStrength", angleInputStrength);
}

void BoatEngineR::OnChangeAngle(float angle) {
  targetYAngle = std::clamp(targetYAngle + angleInputStrength * angle, minAngle, maxAngle);
}

void BoatEngineR::FixedUpdate() { Step(world().time.deltaTime); }

void BoatEngineR::Step(float dt) {
  // The clamped fraction prevents overshoot: with the defaults and dt 0.02 a target of 25 drops to
  // 24.8, and at dt 1 it lands on 15.
  targetYAngle += (balanceAngle - targetYAngle) * std::clamp(reduceSpeed * dt, 0.0f, 1.0f);
  yAngle += (targetYAngle - yAngle) * std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
  engine::Vector3 e = engine::math::ToEuler(transform()->LocalRotation());
  e.y = yAngle;
  transform()->SetLocalRotation(engine::math::Euler(e));
}
