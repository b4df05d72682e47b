/*
 * Leads from one screen to another when the button on the same object is tapped. Awake ties the
 * click to OnClick, which checks the controller and the target screen before it closes anything,
 * so a wrong guiName leaves the current screen open.
 */
#include "game/shop/ShopLinkR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "foundation/gui/GUIController.h"

ENGINE_COMPONENT(ShopLinkR);

void ShopLinkR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "guiName", guiName);
  engine::Field(v, "closeScreen", closeScreen);
}

void ShopLinkR::Awake() {
  if (engine::Button* b = GetComponent<engine::Button>()) click_ = b->onClick.Listen([this] { OnClick(); });
  else engine::Log::Warning("[ShopLinkR] " + gameObject()->Path() + ": no Button; the link cannot be tapped");
}

void ShopLinkR::OnClick() {
  auto* gui = KeloExtension::GUI::GUIController::Ins();
  if (!gui) {
    engine::Log::Warning("[ShopLinkR] no GUIController in the scene; cannot open " + guiName);
    return;
  }
  // The other screen must exist before this one goes, or the player is left with neither.
  if (!gui->GetGUI(guiName)) {
    engine::Log::Error("[ShopLinkR] " + gameObject()->Path() + ": no screen '" + guiName + "'");
    return;
  }
  // This reference is optional: with none set, the target opens and no screen is closed.
  if (KeloExtension::GUI::BaseGUI* own = closeScreen.Get()) own->Close();
  gui->ShowGUI(guiName);
}
