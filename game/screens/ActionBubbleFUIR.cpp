/*
 * Connects the bubble's button to a callback that one tap uses up. SetUp finds the button and
 * subscribes, Show stores the action, and a tap takes it out and runs it; a tap with no action
 * stored does nothing.
 */
#include "game/screens/ActionBubbleFUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT(ActionBubbleFUIR);

void ActionBubbleFUIR::VisitFields(engine::FieldVisitor& v) {
  TransformFollowerUI::VisitFields(v);
  engine::Field(v, "actionIconImage", actionIconImage);
}

void ActionBubbleFUIR::SetUp() {
  TransformFollowerUI::SetUp();
  mainButton = GetComponent<engine::Button>();
  if (!mainButton) {
    engine::Log::Warning("[ActionBubbleFUIR] " + gameObject()->Path() + ": no Button on the bubble");
    return;
  }
  clickSub_ = mainButton->onClick.Listen(this, &ActionBubbleFUIR::OnClickMainButton);
}

void ActionBubbleFUIR::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (actionIconImage) actionIconImage->SetSprite(std::move(icon));
}

void ActionBubbleFUIR::Show(Action callback) { clickCallback = std::move(callback); }

void ActionBubbleFUIR::OnClickMainButton() {
  // Cleared before the call: the action may set a new one, or recycle the bubble.
  Action action = std::move(clickCallback);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  clickCallback = nullptr;
  if (action) action();
}
