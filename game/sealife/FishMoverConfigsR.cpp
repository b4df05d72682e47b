/*
 * Hands the movement settings to a field visitor one by one, each under its own key, with the
 * asset nesting two FishMovingConfig sets.
 */
#include "game/sealife/FishMoverConfigsR.h"

ENGINE_DATA_ASSET(FishMoverConfigsR);

void FishMovingConfig::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "BaseMoveSpeedPercent", BaseMoveSpeedPercent);
  engine::Field(v, "BaseRotationSpeed", BaseRotationSpeed);
  engine::Field(v, "TurnBackMoveSpeedPercent", TurnBackMoveSpeedPercent);
  engine::Field(v, "TurnBackRotationSpeed", TurnBackRotationSpeed);
}

void FishMoverConfigsR::VisitFields(engine::FieldVisitor& v) {
  // FishMoverR::Init copies this set for a free creature and LimitMoveConfig for the others.
  engine::Field(v, "FreeMoveConfig", FreeMoveConfig);
  engine::Field(v, "LimitMoveConfig", LimitMoveConfig);
  engine::Field(v, "EscapeMovePercent", EscapeMovePercent);
  engine::Field(v, "EscapeRotationSpeed", EscapeRotationSpeed);
  engine::Field(v, "JumpDistance", JumpDistance);
  engine::Field(v, "SlideTime", SlideTime);
  engine::Field(v, "CanSlide", CanSlide);
}
