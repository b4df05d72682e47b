#pragma once
// Screen bases: BaseGUI opens and closes with its animation; BasePopupGUI adds close buttons and
// the count of open popups.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/gui/GUIAnim.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace KeloExtension::GUI {

// The untyped parameters a screen reads when it opens; null means none were given.
using GuiParams = std::vector<std::any>;

class BaseGUI : public engine::Component {
 public:
  virtual void Open(const GuiParams* initParams);
  virtual void Close();
  engine::Canvas* MainCanvas();
  // Runs SetUp, once: from Awake, or from the controller right after it creates a screen whose
  // template is saved inactive, since an inactive object gets no Awake until it is shown.
  void CreationHook();

  GUIAnim* anim = nullptr;

 protected:
  void Awake() override { CreationHook(); }
  virtual void SetUp();
  virtual void OnOpened() {}
  virtual void OnClosed();

 private:
  engine::Ref<engine::Canvas> mainCanvas_;
  bool setUp_ = false;
};

class BasePopupGUI : public BaseGUI {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Open(const GuiParams* initParams) override;
  // Open popups of the current world. It counts each popup once while it is open, and never
  // goes below zero.
  static int OpeningCount();
  static bool HasOpeningPopup() { return OpeningCount() > 0; }
  bool IsCountedOpen() const { return counted_; }

  std::vector<engine::Ref<engine::Button>> closeButtons;

 protected:
  void SetUp() override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  // Kept in the world's services: two worlds (tests, tools) never share the count.
  struct OpenPopups {
    int count = 0;
  };
  void Count(int change);
  bool counted_ = false;
  engine::SubscriptionSet buttonSubscriptions_;
};

}  // namespace KeloExtension::GUI
