#include "game/screens/PlayGUIR.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/gui/GUIController.h"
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
  subscriptions_ += button->onClick.Listen([guiName] {
    if (GUIController* gui = GUIController::Ins()) gui->ShowGUI(guiName);
    else engine::Log::Warning("[PlayGUIR] no GUIController in the scene; cannot open " + guiName);
  });
}

void PlayGUIR::OnChangeLevel() {
  const int level = DataManagerR::Level();
  if (levelText) levelText->SetText(std::to_string(level));
  const AquariumRemoteDataManagerR defaults;
  const AquariumRemoteDataManagerR* tuning = AquariumRemoteDataManagerR::Ins();
  if (!tuning) tuning = &defaults;
  if (dailyQuestButton) dailyQuestButton->gameObject()->SetActive(level >= tuning->LevelUnlockDailyQuest);
  if (shopButton) shopButton->gameObject()->SetActive(level >= tuning->LevelUnlockEquipmentShop);
}

void PlayGUIR::OnDestroy() {
  subscriptions_.Clear();
  if (instance_ == this) instance_ = nullptr;
}
