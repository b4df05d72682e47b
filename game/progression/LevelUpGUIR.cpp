/*
 * Fills the level-up popup from the parameters it is opened with and decides what follows when it
 * closes. Open() stores the level and creature and writes them to the widgets that are bound.
 * Close() uses the same values to pick at most one follow-up: the daily reward screen, a more-fish
 * offer at the creature's tank, or nothing.
 */
#include "game/progression/LevelUpGUIR.h"

#include <any>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/gui/GUIController.h"
#include "game/daily/DailyRewardManagerR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/TankManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/profile/MarinerDataR.h"

ENGINE_COMPONENT(LevelUpGUIR);

void LevelUpGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "levelText", levelText);
  engine::Field(v, "fishIconImage", fishIconImage);
  engine::Field(v, "fishPriceText", fishPriceText);
  engine::Field(v, "fishNameText", fishNameText);
}

void LevelUpGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  open_ = true;
  // Cleared first, so a missing or mistyped parameter cannot leave the previous opening's level or
  // creature on show.
  level_ = 0;
  currentData = nullptr;
  // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must match
  // exactly: a level passed as a long leaves level_ at 0.
  if (initParams && initParams->size() >= 1)
    if (const int* level = std::any_cast<int>(&(*initParams)[0])) level_ = *level;
  if (initParams && initParams->size() >= 2)
    if (MarinerDataR* const* data = std::any_cast<MarinerDataR*>(&(*initParams)[1])) currentData = *data;
  if (!currentData)
    engine::Log::Warning("[LevelUpGUIR] " + gameObject()->Path() + ": opened without a creature; showing the level only");
  if (engine::Text* t = levelText.Get()) t->SetText(std::to_string(level_));
  if (engine::Text* t = fishPriceText.Get()) t->SetText(currentData ? std::to_string(currentData->Price) : "");
  if (engine::Text* t = fishNameText.Get()) t->SetText(currentData ? currentData->Name : "");
  if (engine::UIImage* icon = fishIconImage.Get()) {
    icon->SetSprite(currentData ? currentData->GetAvatar() : nullptr);
    icon->SetNativeSize();
  }
}

void LevelUpGUIR::Close() {
  // Both the button and the backdrop close it; only the first close makes the offer.
  const bool wasOpen = std::exchange(open_, false);
  // open_ is already false here, so a close that re-enters during the base call makes no second
  // offer.
  BasePopupGUI::Close();
  if (!wasOpen) return;
  // A day's reward waiting takes precedence: that close makes no more-fish offer.
  if (DailyRewardManagerR* daily = DailyRewardManagerR::Ins(); daily && daily->ShouldOpenAtStart()) {
    if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->ShowGUI(GuiNameR::DailyReward);
    return;
  }
  const AquariumRemoteDataManagerR* remote = AquariumRemoteDataManagerR::Ins();
  const float fromLevel = remote ? remote->LevelStartShowGetMoreFish : AquariumRemoteDataManagerR().LevelStartShowGetMoreFish;
  // A level equal to the threshold qualifies: with a threshold of 5, level 5 goes on and level 4
  // stops.
  if (!currentData || static_cast<float>(level_) < fromLevel) return;
  TankManagerR* tanks = TankManagerR::Ins();
  FishTankR* tank = tanks ? tanks->GetTank(currentData->ID) : nullptr;
  if (!tank) return;
  MarinerDataR* data = currentData;
  // The callback keeps its own copy of the pointer, because currentData changes if the popup opens
  // again before the offer ends.
  tank->ShowGetMoreFish([data] { OnClosedCallback.Invoke(data); });
}
