#pragma once
// PlayGUIR: the play screen of a map — the level, the coin bar and the buttons for the settings,
// the equipment shop and the daily quests.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class InterAdsWaiterR;

class PlayGUIR : public KeloExtension::GUI::BaseGUI {
 public:
  // The map's play screen, or null where there is none.
  static PlayGUIR* Ins() { return instance_; }

  // The level in `levelText`; the shop and daily-quest buttons from their unlock levels on.
  void OnChangeLevel();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Button> SettingButton, shopButton, dailyQuestButton;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Transform> bonusItemParent;
  engine::Ref<InterAdsWaiterR> adsWaiter;  // the interstitial waiter shown on this screen

 protected:
  void SetUp() override;
  void Start() override { OnChangeLevel(); }
  void OnDestroy() override;

 private:
  void Wire(engine::Button* button, const std::string& guiName);

  static inline PlayGUIR* instance_ = nullptr;
  engine::SubscriptionSet subscriptions_;
};
