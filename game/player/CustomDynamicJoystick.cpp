/*
 * Puts the joystick's ring under the finger on press, pulls it along when the finger strays too
 * far and hides it on release. Each override adds its handling of the ring and leaves the rest to
 * Joystick.
 */
#include "game/player/CustomDynamicJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT(CustomDynamicJoystick);

void CustomDynamicJoystick::SetUp() {
  // Passing the field through its own setter turns a negative loaded threshold positive.
  SetMoveThreshold(moveThreshold);
  Joystick::SetUp();
  if (background) background->gameObject()->SetActive(false);
}

void CustomDynamicJoystick::OnPointerDown(engine::PointerEventData& e) {
  if (background) {
    background->SetAnchoredPosition(ScreenPointToAnchoredPosition(*background, e.position));
    background->UpdatePlacement();
    background->gameObject()->SetActive(true);
  }
  Joystick::OnPointerDown(e);
}

void CustomDynamicJoystick::OnPointerUp(engine::PointerEventData& e) {
  if (background) background->gameObject()->SetActive(false);
  Joystick::OnPointerUp(e);
}

void CustomDynamicJoystick::HandleInput(float magnitude, engine::Vector2 normalised, float radius) {
  if (magnitude > moveThreshold && background) {
    // Only the excess moves the ring: magnitude 1.5, threshold 1 and radius 100 shift it by 50.
    const engine::Vector2 shift = normalised * (magnitude - moveThreshold) * radius;
    background->SetAnchoredPosition(background->AnchoredPosition() + shift);
  }
  Joystick::HandleInput(magnitude, normalised, radius);
}

void CustomDynamicJoystick::VisitFields(engine::FieldVisitor& v) {
  Joystick::VisitFields(v);
  engine::Field(v, "moveThreshold", moveThreshold);
}
