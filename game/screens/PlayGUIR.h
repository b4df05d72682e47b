#pragma once
// PlayGUIR: the play screen of a map — the level, the coin bar and the buttons for the settings,
// the equipment shop and the daily quests, and a column with the timer of each running bonus.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class InterAdsWaiterR;

class BonusItemDataR;
class BonusItemDisplayR;

class PlayGUIR : public KeloExtension::GUI::BaseGUI {
 public:
  // The map's play screen, or null where there is none.
  static PlayGUIR* Ins() { return instance_; }

  // The level in `levelText`; the shop and daily-quest buttons from their unlock levels on.
  void OnChangeLevel();

  // The timer of the bonus's type, set up again when that type already shows one, else a new
  // one from the pool under bonusItemParent.
  void ShowBonusItem(BonusItemDataR* bonus);
  void OnFinishShowBonus(BonusItemDisplayR* display);
  const std::vector<engine::Ref<BonusItemDisplayR>>& InstantiatedBonusItems() const { return instantiatedBonusItem; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Button> SettingButton, shopButton, dailyQuestButton;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Transform> bonusItemParent;
  engine::Ref<InterAdsWaiterR> adsWaiter;  // the interstitial waiter shown on this screen
  engine::Ref<BonusItemDisplayR> bonusItemTemplate;
  std::vector<engine::Ref<BonusItemDisplayR>> instantiatedBonusItem;

 protected:
  void SetUp() override;
  void Start() override { OnChangeLevel(); }
  void OnDestroy() override;

 private:
  void Wire(engine::Button* button, const std::string& guiName);

  static inline PlayGUIR* instance_ = nullptr;
  engine::SubscriptionSet subscriptions_;
};
