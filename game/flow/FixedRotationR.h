#pragma once
// FixedRotationR: keeps a fixed world orientation whatever the parent does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FixedRotationR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "worldRotation", worldRotation); }
  engine::Vector3 worldRotation{0.0f};

 protected:
  void Update() override;
};
