/*
 * Copies the target's yaw into the particles' start rotation every frame, and does nothing without
 * a target or particle system.
 */
#include "game/flow/ParticleRotationR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"

ENGINE_COMPONENT(ParticleRotationR);

void ParticleRotationR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "target", target);
  engine::Field(v, "offset", offset);
}

void ParticleRotationR::Awake() { particles_ = GetComponent<engine::ParticleSystem>(); }

void ParticleRotationR::Update() {
  if (!particles_ || !target) return;
  // Degrees become negated radians: yaw 80 with offset 10 gives about -1.571.
  particles_->startRotation = -(target->EulerAngles().y + offset) * 0.01745329f;
}
