#pragma once
// ParticleRotationR: turns its particles with a target, so they face the way it does.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class ParticleSystem;
}

class ParticleRotationR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<engine::Transform> target;
  float offset = 0;  // degrees

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::ParticleSystem> particles_;
};
