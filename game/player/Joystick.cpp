/*
 * Converts pointer positions into a stick vector and moves the handle to match. Press and drag
 * share one path through OnDrag, HandleInput can be overridden to reshape the vector, and release
 * sets it back to zero.
 */
#include "game/player/Joystick.h"

#include "engine/core/Registry.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_COMPONENT(Joystick);

void Joystick::OnPointerDown(engine::PointerEventData& e) {
  // The handle jumps to the finger on press, and onDrag is raised before onPointerDown.
  OnDrag(e);
  onPointerDown();
}

void Joystick::OnDrag(engine::PointerEventData& e) {
  if (!background) return;
  const engine::Rect r = background->WorldRect();
  const engine::Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const float radius = r.width * 0.5f;
  if (radius <= 0) return;
  // With a ring 200 wide, a finger 50 right of the centre gives (0.5, 0); at 150 it gives 1.5,
  // which HandleInput cuts to 1.
  input_ = (e.position - centre) / radius;
  const float magnitude = glm::length(input_);
  // The magnitude test avoids dividing by zero at the exact centre.
  HandleInput(magnitude, magnitude > 0 ? input_ / magnitude : engine::Vector2(0.0f), radius);
  if (handle) handle->SetAnchoredPosition(input_ * radius * handleRange);
  onDrag();
}

void Joystick::HandleInput(float magnitude, engine::Vector2 normalised, float radius) {
  (void)radius;
  // Input is not rescaled past the dead zone: with 0.2, a magnitude of 0.21 stays 0.21.
  if (magnitude <= deadZone) input_ = engine::Vector2(0.0f);
  else if (magnitude > 1) input_ = normalised;
}

void Joystick::OnPointerUp(engine::PointerEventData& e) {
  (void)e;
  // Cleared before the event, so onPointerUp listeners already read zero.
  input_ = engine::Vector2(0.0f);
  if (handle) handle->SetAnchoredPosition(engine::Vector2(0.0f));
  onPointerUp();
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(engine::RectTransform& rect, engine::Vector2 screen) {
  engine::Vector2 local(0.0f);
  if (engine::RectTransform* parent = rect.ParentRect())
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local);
  return local;
}

void Joystick::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "handleRange", handleRange);
  engine::Field(v, "deadZone", deadZone);
  engine::Field(v, "snapX", snapX);
  engine::Field(v, "snapY", snapY);
  engine::Field(v, "background", background);
  engine::Field(v, "handle", handle);
}
