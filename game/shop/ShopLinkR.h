#pragma once
// ShopLinkR: a button on one shop screen that leads to another (the equipment shop, the model
// screen, the pets): the screen it sits on closes and the other opens by name.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"

class ShopLinkR : public engine::Component {
 public:
  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override;

  std::string guiName;
  engine::Ref<KeloExtension::GUI::BaseGUI> closeScreen;  // the screen it sits on

 protected:
  void Awake() override;

 private:
  engine::Subscription click_;
};
