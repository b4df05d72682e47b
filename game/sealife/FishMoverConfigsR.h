#pragma once
// FishMoverConfigsR: the movement settings of one creature kind, shared by all its creatures
// (FishMovingConfig holds one set: in a sea pool or in a tank/bag).
#include "engine/resources/DataAsset.h"

struct FishMovingConfig {
  float BaseMoveSpeedPercent = 0.5f;
  float BaseRotationSpeed = 1.0f;
  float TurnBackMoveSpeedPercent = 0.7f;
  float TurnBackRotationSpeed = 3.0f;

  void VisitFields(engine::FieldVisitor& v);
};

class FishMoverConfigsR : public engine::DataAsset {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  FishMovingConfig FreeMoveConfig;
  FishMovingConfig LimitMoveConfig;
  float EscapeMovePercent = 1.2f;
  float EscapeRotationSpeed = 4.0f;
  float JumpDistance = 15;
  float SlideTime = 2.8f;
  bool CanSlide = false;
};
