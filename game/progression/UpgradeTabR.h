#pragma once
// UpgradeTabR and UpgradeUIItemR: another look for the upgrade screen — tabs that select one
// group at a time, and rows that show a level and a price from a list handed to them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "game/profile/UpgradeDataR.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UpgradeTabR : public engine::Component {
 public:
  void SetIndex(int index) { Index = index; }
  // Selecting the selected tab again does nothing.
  void OnClick();
  void Deselect() { isSelected_ = false; }
  bool IsSelected() const { return isSelected_; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<engine::Sprite> BGSprite, ItemBGSprite;
  int Index = 0;
  engine::Ref<engine::Button> button;
  engine::Event<UpgradeTabR*> OnSelectTab;

 protected:
  void Start() override;

 private:
  bool isSelected_ = false;
  engine::Subscription click_;
};

class UpgradeUIItemR : public engine::Component {
 public:
  void SetObj(UpgradeDataR* obj);
  void ResetStatus();
  // Not yet open: no payment and no top, "???" for the status.
  void LockedStatus();
  // At or past the end of `levels` the row shows its top; a cost of -1 means "ads only".
  void OnReset(int currentLevel, const std::vector<UpgradeLevel>& levels, const std::string& LvText);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> statusText, coinText;
  engine::Ref<engine::Button> adsButton, coinButton;
  engine::Ref<engine::GameObject> maxObject;
  UpgradeDataR* currentData = nullptr;
  int cost = -1;
};
