/*
 * Runs the login calendar for a map and decides how its rewards are paid. SetUp builds the
 * calendar over the map's list, gives it CreditAtOnce and makes the first new-day check; Update
 * repeats the check about once a second and may open the reward popup. CreditAtOnce is static and
 * also pays the daily quests' rewards.
 */
#include "game/daily/DailyRewardManagerR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/gui/BaseGUI.h"
#include "foundation/gui/GUIController.h"
#include "game/daily/GameClock.h"
#include "game/flow/Constants.h"
#include "game/profile/DateTimeExtension.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(DailyRewardManagerR);

void DailyRewardManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "listData", listData);
  engine::Field(v, "isHackNewDay", isHackNewDay);
}

void DailyRewardManagerR::SetUp() {
  Singleton::SetUp();
  calendar_ = std::make_unique<DailyRewardCalendar>(listData.Get());
  calendar_->SetCredit(&DailyRewardManagerR::CreditAtOnce);
  newDayAtStart_ = calendar_->CheckNewDay(GameClock::Of(world()).Now(), isHackNewDay);
}

void DailyRewardManagerR::Update() {
  const float now = world().time.time;
  if (now < nextDayCheck_) return;
  nextDayCheck_ = now + 1.0f;
  const DateTime today = GameClock::Of(world()).Now();
  // Tested here first because CheckNewDay saves the login time on every call, which would
  // otherwise mean a write each second.
  if (!DateTimeExtension::IsDayAfter(today, calendar_->LastTimeLogin().ToLocalTime())) return;
  // isHackNewDay is not passed on, so it forces a new day at the scene's start but not while the
  // map runs.
  calendar_->CheckNewDay(today);
  // The new day's reward is offered as a map start would, unless another popup is up.
  if (ShouldOpenAtStart() && !KeloExtension::GUI::BasePopupGUI::HasOpeningPopup())
    if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->ShowGUI(GuiNameR::DailyReward);
}

bool DailyRewardManagerR::ShouldOpenAtStart() const {
  const AquariumRemoteDataManagerR* tuning = AquariumRemoteDataManagerR::Ins();
  // Without the remote data manager the gate falls back to the default value of a freshly built
  // one.
  const int gate = tuning ? tuning->LevelUnlockDailyReward : AquariumRemoteDataManagerR().LevelUnlockDailyReward;
  return DataManagerR::Level() >= gate && calendar_->CanRewardDaily();
}

bool DailyRewardManagerR::CreditAtOnce(RewardDataR& reward) {
  if (auto* money = dynamic_cast<MoneyRewardDataR*>(&reward)) {
    // A quantity of 0 counts as paid, so the package moves on to its next reward; a negative one
    // is refused and stops it.
    if (money->quantity <= 0) return money->quantity == 0;
    DataManagerR::EarnMoney(money->quantity);
    return true;
  }
  if (auto* creatures = dynamic_cast<MarinerRewardDataR*>(&reward)) {
    AquariumManagerR* map = AquariumManagerR::Ins();
    FisherManR* player = map ? map->Player() : nullptr;
    if (!player || !creatures->reward.Data) {
      engine::Log::Warning("[DailyRewardManagerR] " + creatures->ID +
                           (player ? ": the reward names no creature" : ": no player to collect the reward"));
      return false;
    }
    player->Collect(creatures->reward.Data.Get(), creatures->reward.Quantity);
    return true;
  }
  // Other kinds of reward are paid by their own Claim, whose result decides whether the package
  // goes on.
  return reward.Claim();
}
