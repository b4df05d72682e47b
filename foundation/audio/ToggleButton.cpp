/*
 * Flips a state on each click, reports it and redraws the button. Start connects the click, using
 * a Button on the same object if none is assigned.
 */
#include "foundation/audio/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace KeloExtension {

ENGINE_COMPONENT(ToggleButton);

void ToggleButtonSetting::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "Background", Background);
  engine::Field(v, "Title", Title);
}

void ToggleButton::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainImage", mainImage);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "activeSettings", activeSettings);
  engine::Field(v, "disableSettings", disableSettings);
  engine::Field(v, "button", button);
  engine::Field(v, "isActive", isActive);
}

void ToggleButton::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (button) click_ = button->onClick.Listen([this] { OnClick(); });
}

void ToggleButton::OnClick() {
  // Flipped first, so listeners get the new state; drawn last, so a change they make to `isActive`
  // shows too.
  isActive = !isActive;
  OnToggle(isActive);
  OnToggleCallback(gameObject()->name(), isActive);
  ResetApearance();
}

// Sets the state without raising either event.
void ToggleButton::SetUp(bool value) {
  isActive = value;
  ResetApearance();
}

void ToggleButton::ResetApearance() {
  const ToggleButtonSetting& s = isActive ? activeSettings : disableSettings;
  // A setting without a sprite keeps the current image. Native size is applied again because the
  // two sprites may differ in size.
  if (mainImage && s.Background) {
    mainImage->SetSprite(s.Background.Shared());
    mainImage->SetNativeSize();
  }
  if (titleText) titleText->SetText(s.Title);
}

}  // namespace KeloExtension
