#pragma once
// Joystick: the touch stick's base: a background ring and a handle; the input is the finger's
// offset from the ring's centre over its radius, clamped to the unit circle, with a dead zone.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

class Joystick : public engine::Component {
 public:
  float handleRange = 1;
  float deadZone = 0;
  bool snapX = false, snapY = false;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;

  engine::Event<> onPointerUp, onDrag, onPointerDown;

  engine::Vector2 Input() const { return input_; }
  float Horizontal() const { return snapX ? SnapFloat(input_.x) : input_.x; }
  float Vertical() const { return snapY ? SnapFloat(input_.y) : input_.y; }

  virtual void SetUp() {}
  virtual void OnPointerDown(engine::PointerEventData& e);
  virtual void OnDrag(engine::PointerEventData& e);
  virtual void OnPointerUp(engine::PointerEventData& e);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  static float SnapFloat(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }
  // Local point of a screen point in the rectangle's parent, as anchored positions use.
  static engine::Vector2 ScreenPointToAnchoredPosition(engine::RectTransform& rect, engine::Vector2 screen);
  virtual void HandleInput(float magnitude, engine::Vector2 normalised, float radius);

  engine::Vector2 input_{0.0f, 0.0f};
};
