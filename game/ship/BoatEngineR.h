#pragma once
// BoatEngineR: the outboard engine at the stern. Turn input kicks its yaw off balance; every
// physics step the target drifts back to balance and the yaw follows the target.
#include "engine/core/Component.h"

class BoatEngineR : public engine::Component {
 public:
  float balanceAngle = 15;
  float maxAngle = 30;
  float minAngle = 0;
  float rotateSpeed = 1;
  float reduceSpeed = 1;
  float angleInputStrength = 1;
  float targetYAngle = 0;
  float yAngle = 0;

  void OnChangeAngle(float angle);
  // One physics step of drift and follow; FixedUpdate runs it with the fixed step.
  void Step(float dt);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void FixedUpdate() override;
};
