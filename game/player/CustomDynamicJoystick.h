#pragma once
// CustomDynamicJoystick: a joystick whose ring appears under the thumb and follows it once the
// finger goes past moveThreshold.
#include "game/player/Joystick.h"

class CustomDynamicJoystick : public Joystick {
 public:
  float moveThreshold = 1;
  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float v) { moveThreshold = v < 0 ? -v : v; }

  void SetUp() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void HandleInput(float magnitude, engine::Vector2 normalised, float radius) override;
};
