#pragma once
// UpgradeGUIR: the upgrade screen — one row per upgrade of the catalog, each paid in coins or in
// rewarded ads. After any upgrade its panel steps aside for the camera shot and comes back.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/gui/BaseGUI.h"
#include "game/profile/UpgradeDataR.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

// One row: name, level, price, the ads watched towards the next level, and its two buttons.
class UpgradeItemR : public engine::Component {
 public:
  void SetUp(UpgradeDataR* data);
  void ResetStates();
  // Watches a rewarded ad ("bonus_item"); the reward counts it. Without an ad manager, nothing.
  void UpgradeByAds();
  void OnUpgradeByAds();
  // Spends the current level's price; short of coins, nothing (the profile warns).
  void UpgradeByCoin();
  void Upgrade();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> iconImage;
  engine::Ref<engine::Text> nameText, levelText, adsCountText, upgradePriceText;
  engine::Ref<engine::Button> adsUpgradeButton, coinUpgradeButton;
  engine::Ref<engine::GameObject> maxObject, tutorial;
  UpgradeDataR* currentData = nullptr;  // catalog records live as long as the game
  engine::Event<UpgradeDataR*> OnUpgrade;

 protected:
  void Awake() override;

 private:
  engine::SubscriptionSet buttonSubs_;
};

class UpgradeGUIR : public KeloExtension::GUI::BaseGUI {
 public:
  void SetUpList(const std::vector<UpgradeDataR*>& datas);
  void OnUpgrade(UpgradeDataR* data);
  void OnClickExitButton();
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;
  bool IsPanelShown() const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> mainPopup;
  std::vector<engine::Ref<engine::Button>> exitButtons;
  engine::Ref<engine::Transform> upgradeItemsParent;
  engine::Ref<UpgradeItemR> itemTemplate;
  engine::AssetRef<engine::AudioClip> upgradeAudio;
  std::vector<engine::Ref<UpgradeItemR>> upgradeItems;

 protected:
  void SetUp() override;

 private:
  engine::SubscriptionSet subs_;
  engine::Tween comeBack_;
};
