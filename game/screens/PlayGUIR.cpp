/*
 * Keeps the play screen's level label, menu buttons and bonus timers in step with the game. SetUp
 * publishes the instance and fills one subscription set with button clicks and level-ups;
 * OnDestroy clears that set, so no listener runs on a dead screen. Bonus timers come from a pool
 * and are tracked in instantiatedBonusItem, which ShowBonusItem searches before spawning and
 * OnFinishShowBonus trims when a display reports its end.
 */
#include "game/screens/PlayGUIR.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/gui/GUIController.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/bonus/BonusItemDisplayR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/profile/DataManagerR.h"
#include "game/rewards/InterAdsWaiterR.h"

ENGINE_COMPONENT(PlayGUIR);

using KeloExtension::GUI::GUIController;

void PlayGUIR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "SettingButton", SettingButton);
  engine::Field(v, "shopButton", shopButton);
  engine::Field(v, "dailyQuestButton", dailyQuestButton);
  engine::Field(v, "levelText", levelText);
  engine::Field(v, "bonusItemParent", bonusItemParent);
  engine::Field(v, "adsWaiter", adsWaiter);
  engine::Field(v, "bonusItemTemplate", bonusItemTemplate);
}

void PlayGUIR::SetUp() {
  BaseGUI::SetUp();
  instance_ = this;
  Wire(SettingButton.Get(), GuiNameR::Setting);
  Wire(shopButton.Get(), GuiNameR::Shop);
  Wire(dailyQuestButton.Get(), GuiNameR::DailyQuest);
  subscriptions_ += DataManagerR::OnLevelUp.Listen([this] { OnChangeLevel(); });
}

void PlayGUIR::Wire(engine::Button* button, const std::string& guiName) {
  if (!button) return;
  // Captures only the name and looks the controller up per click, so a controller that appears
  // after SetUp is still found.
  subscriptions_ += button->onClick.Listen([guiName] {
    if (GUIController* gui = GUIController::Ins()) gui->ShowGUI(guiName);
    else engine::Log::Warning("[PlayGUIR] no GUIController in the scene; cannot open " + guiName);
  });
}

void PlayGUIR::OnChangeLevel() {
  const int level = DataManagerR::Level();
  if (levelText) levelText->SetText(std::to_string(level));
  // Stands in when the scene has no tuning object, so the unlock levels fall back to the class's
  // own initial values.
  const AquariumRemoteDataManagerR defaults;
  const AquariumRemoteDataManagerR* tuning = AquariumRemoteDataManagerR::Ins();
  if (!tuning) tuning = &defaults;
  if (dailyQuestButton) dailyQuestButton->gameObject()->SetActive(level >= tuning->LevelUnlockDailyQuest);
  if (shopButton) shopButton->gameObject()->SetActive(level >= tuning->LevelUnlockEquipmentShop);
}

void PlayGUIR::OnDestroy() {
  subscriptions_.Clear();
  // A newer screen may already have registered itself in SetUp; its pointer must survive this
  // one's end.
  if (instance_ == this) instance_ = nullptr;
}

void PlayGUIR::ShowBonusItem(BonusItemDataR* bonus) {
  if (!bonus) return;
  // A pooled display is still a live object, so a non-null Ref is not enough: left listed, it
  // could match the type below and be set up while in the pool.
  std::erase_if(instantiatedBonusItem, [](const engine::Ref<BonusItemDisplayR>& d) { return !d || d->IsInPool(); });
  engine::Ref<PlayGUIR> self = this;
  auto finish = [self](BonusItemDisplayR* display) {
    if (PlayGUIR* play = self.Get()) play->OnFinishShowBonus(display);
  };
  for (const auto& shown : instantiatedBonusItem)
    if (shown->CurrentData() && shown->CurrentData()->TypeID == bonus->TypeID) {
      // Leave right after this: finish erases from the list being walked.
      shown->SetUp(bonus, finish);
      return;
    }
  KeloExtension::PoolObjects* pool = KeloExtension::PoolObjects::Ins();
  if (!bonusItemTemplate || !pool) {
    engine::Log::Warning("[PlayGUIR] " + gameObject()->Path() + (pool ? ": no bonusItemTemplate" : ": no PoolObjects in the scene") +
                         "; the bonus runs without a timer");
    return;
  }
  BonusItemDisplayR* display = pool->Spawn(bonusItemTemplate.Get(), bonusItemParent.Get());
  if (!display) return;
  // Listed before SetUp, so that finish finds the entry whenever it runs.
  instantiatedBonusItem.emplace_back(display);
  display->transform()->SetLocalScale(engine::Vector3(1.0f));
  display->SetUp(bonus, finish);
}

void PlayGUIR::OnFinishShowBonus(BonusItemDisplayR* display) {
  std::erase_if(instantiatedBonusItem, [display](const engine::Ref<BonusItemDisplayR>& d) { return !d || d.Get() == display; });
}
