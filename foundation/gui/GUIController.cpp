/*
 * Keeps the created screens in a map by name and hands show and hide requests on to them. ShowGUI
 * and HideGUI both reach the screen through GetGUI, which returns the live instance or builds one
 * from the template under UIPath. Showing also records the name in shownOrder_, and TopPopup reads
 * that list backwards to find the popup that CloseTopPopup acts on.
 */
#include "foundation/gui/GUIController.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/resources/Resources.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(GUIController);

void GUIController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "showLog", showLog);
  engine::Field(v, "UIPath", UIPath);
}

void GUIController::SetUp() { OnChangeScene(); }

void GUIController::OnChangeScene() {
  // Screen canvases draw over the frame whatever the camera; the camera is kept for screens that
  // convert world points.
  mainCamera = engine::Camera::Main();
}

void GUIController::LogInfor(const std::string& text) const {
  if (showLog) engine::Log::Info("[GuiController] " + text);
}
void GUIController::LogError(const std::string& text) const { engine::Log::Error("[GuiController] " + text); }

BaseGUI* GUIController::GetGUI(const std::string& guiName) {
  // An entry counts only while its reference is live and its object isn't being destroyed;
  // otherwise a new copy is made and replaces it in the map.
  if (auto it = instantiatedGUIs.find(guiName); it != instantiatedGUIs.end() && it->second &&
                                                !it->second->gameObject()->IsDestroying())
    return it->second.Get();
  LogInfor("Instantiate GUI: " + guiName);
  engine::Resources* res = world().GetService<engine::Resources>();
  if (!res) res = &world().Emplace<engine::Resources>(world());  // as Resources::Load would
  std::string why;  // the caller reports a missing screen in its own words
  engine::GameObject* tmpl = res->LoadTemplate(UIPath + guiName, &why);
  if (!tmpl) return nullptr;
  // Tested on the template, before instantiating, so a template without a screen leaves no stray
  // copy in the world.
  if (!tmpl->GetComponent<BaseGUI>()) {
    LogError("the template " + UIPath + guiName + " has no screen component");
    return nullptr;
  }
  // One batch, so that the screen wakes with its name and is known before its SetUp runs.
  engine::World& w = world();
  w.BeginConstruction();
  engine::GameObject* instance = w.Instantiate(*tmpl, transform());
  instance->SetName(guiName);
  BaseGUI* gui = instance->GetComponent<BaseGUI>();
  instantiatedGUIs[guiName] = gui;
  w.EndConstruction();
  gui->CreationHook();  // a template saved inactive got no Awake
  return gui;
}

void GUIController::Open(const std::string& guiName, const GuiParams* pars) {
  BaseGUI* gui = GetGUI(guiName);
  if (!gui) {
    LogError("Not exist GUI: " + guiName);
    return;
  }
  LogInfor("Open GUI: " + guiName);
  // Removing the name first keeps each name in the list once: showing A, B, then A again leaves B,
  // A.
  std::erase(shownOrder_, guiName);
  shownOrder_.push_back(guiName);
  gui->Open(pars);
}

void GUIController::ShowGUI(const std::string& guiName, const GuiParams& pars) { Open(guiName, &pars); }
void GUIController::ShowGUI(const std::string& guiName) { Open(guiName, nullptr); }

void GUIController::HideGUI(const std::string& guiName) {
  BaseGUI* gui = GetGUI(guiName);
  if (!gui) {
    LogError("Not exist GUI: " + guiName);
    return;
  }
  LogInfor("Hide GUI: " + guiName);
  gui->Close();
}

void GUIController::HideAllGUI() {
  for (auto& [name, gui] : instantiatedGUIs)
    if (gui) gui->Close();
}

BasePopupGUI* GUIController::TopPopup() {
  // The cast gives null for an empty reference as well as for a screen that isn't a popup, so
  // callers needn't test either.
  auto openPopup = [](BaseGUI* gui) -> BasePopupGUI* {
    auto* popup = dynamic_cast<BasePopupGUI*>(gui);
    return popup && popup->IsCountedOpen() ? popup : nullptr;
  };
  // Hiding doesn't remove a name, so closed screens are skipped here: with A and B shown and B
  // closed since, A is found.
  for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it) {
    auto found = instantiatedGUIs.find(*it);
    if (found == instantiatedGUIs.end()) continue;
    if (BasePopupGUI* popup = openPopup(found->second.Get())) return popup;
  }
  // Catches popups opened without ShowGUI, which have no place in the order; among several, the
  // first by name wins.
  for (auto& [name, gui] : instantiatedGUIs)
    if (BasePopupGUI* popup = openPopup(gui.Get())) return popup;
  return nullptr;
}

bool GUIController::CloseTopPopup() {
  BasePopupGUI* popup = TopPopup();
  if (!popup) return false;
  // Empty references in closeButtons don't count as a close button.
  const bool closable = std::any_of(popup->closeButtons.begin(), popup->closeButtons.end(),
                                    [](const auto& b) { return static_cast<bool>(b); });
  if (closable) popup->Close();
  return true;
}

}  // namespace KeloExtension::GUI
