#include "foundation/gui/ButtonScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(ButtonScale);

void ButtonScale::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "zoomInScale", zoomInScale);
  engine::Field(v, "zoomSpeed", zoomSpeed);
}

engine::Button* ButtonScale::TheButton() {
  if (!button_) button_ = GetComponent<engine::Button>();
  return button_.Get();
}

void ButtonScale::Awake() {
  // Listening comes after whoever set the button up in its screen, so their click runs first.
  if (engine::Button* b = TheButton()) click_ = b->onClick.Listen([this] { OnClick(); });
}

void ButtonScale::OnClick() {
  OnClickButtonCallback(gameObject()->name());
  if (AudioManager* audio = AudioManager::Ins()) audio->PlayButtonClickSFX();
}

void ButtonScale::OnPointerDown(engine::PointerEventData&) {
  engine::Button* b = TheButton();
  if (!b || !b->IsInteractable()) return;
  if (OnPointerDownCallback) OnPointerDownCallback();
  isPressed = true;
}

void ButtonScale::OnPointerUp(engine::PointerEventData&) {
  if (isPressed) settling_ = true;
  isPressed = false;
}

engine::Transform* ButtonScale::ScaledTransform() {
  engine::Button* b = TheButton();
  if (b && b->transition == engine::Button::Transition::ColorTint && b->targetGraphic)
    return b->targetGraphic->transform();
  return transform();
}

// Only a press and the way back from it move the scale, so a pulse played on the same button
// is left alone while nobody touches it.
void ButtonScale::LateUpdate() {
  if (!isPressed && !settling_) return;
  engine::Transform* t = ScaledTransform();
  const float target = isPressed ? zoomInScale : 1.0f;
  const engine::Vector3 now = t->LocalScale();
  const float k = std::clamp(zoomSpeed, 0.0f, 1.0f);
  engine::Vector3 next = now + (engine::Vector3{target, target, target} - now) * k;
  if (!isPressed && glm::all(glm::lessThan(glm::abs(next - engine::Vector3{1, 1, 1}), engine::Vector3{1e-3f}))) {
    next = {1, 1, 1};
    settling_ = false;
  }
  t->SetLocalScale(next);
}

}  // namespace KeloExtension::GUI
