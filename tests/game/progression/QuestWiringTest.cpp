// The map's quest wiring over a miniature map: play feeds the five quests (and a tank's saved
// creatures coming back at the start do not), a full tank suggests the model shop only above
// level 7 and only so often, and the level-up popup hands over to a waiting day's reward first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/gui/GUIController.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/daily/DailyQuestDataR.h"
#include "game/daily/DailyRewardGUIR.h"
#include "game/daily/DailyRewardManagerR.h"
#include "game/daily/GameClock.h"
#include "game/facilities/TankManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Configs.h"
#include "game/flow/Constants.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/progression/AquariumQuestR.h"
#include "game/progression/LevelUpGUIR.h"
#include "game/progression/ShowPopupTriggerR.h"
#include "tests/game/facilities/TankFixture.h"

namespace {

std::shared_ptr<DailyQuestDataR> Quest(const std::string& id) {
  auto q = std::make_shared<DailyQuestDataR>();
  q->ID = id;
  q->TotalProgress = 100000;
  return q;
}

class QuestWiringTest : public TankFixture {
 protected:
  // A map whose tank had `saved` creatures when the game last ran.
  void Start(int saved) {
    prefs->SetInt(FishTankR::FishCountKey + "clown tank", saved);
    player = MakePlayer({0, 0, 30});
    map->player = player;
    // The wiring listens before the tank fills, as it may on any map.
    wiring = Make<AquariumQuestR>("Quests");
    wiring->collectFishQuest = engine::AssetRef<DailyQuestDataR>(collect);
    wiring->fillFishTankQuest = engine::AssetRef<DailyQuestDataR>(fill);
    wiring->earnMoneyQuest = engine::AssetRef<DailyQuestDataR>(earn);
    wiring->useMoneyQuest = engine::AssetRef<DailyQuestDataR>(use);
    wiring->bonusVehicleQuest = engine::AssetRef<DailyQuestDataR>(ride);
    tank = Tank("clown tank");
    Build();
    Frames(2);
  }
  std::shared_ptr<DailyQuestDataR> collect = Quest("collect"), fill = Quest("fill"), earn = Quest("earn"),
                                   use = Quest("use"), ride = Quest("ride");
  FishTankR* tank = nullptr;
  PlayerR* player = nullptr;
  AquariumQuestR* wiring = nullptr;
};

TEST_F(QuestWiringTest, PlayFeedsEachQuestByWhatItCounts) {
  Start(0);
  DataManagerR::EarnMoney(250);
  EXPECT_EQ(earn->SavedProgress(), 250);
  ASSERT_TRUE(DataManagerR::UseCoin(100));
  EXPECT_EQ(use->SavedProgress(), 100);
  player->MainBagData()->Get(clown, 3);
  EXPECT_EQ(collect->SavedProgress(), 3);
  tank->SpawnFish();  // one creature sent into the tank
  EXPECT_EQ(fill->SavedProgress(), 1);
  wiring->OnGetBonusVehicle();
  EXPECT_EQ(ride->SavedProgress(), 1);
}

TEST_F(QuestWiringTest, ARideBonusCountsOnceForTheRideQuest) {
  Start(0);
  BonusVehicleDataR ride;
  ride.ID = "bonus_ride";
  BonusVehicleDataR::OnGetBonus.Invoke(&ride);
  EXPECT_EQ(this->ride->SavedProgress(), 1);
  EXPECT_EQ(collect->SavedProgress() + fill->SavedProgress() + earn->SavedProgress() + use->SavedProgress(), 0)
      << "a ride feeds no other quest";
}

TEST_F(QuestWiringTest, ATanksSavedCreaturesComingBackAtTheStartAreNotCounted) {
  Start(4);
  EXPECT_EQ(tank->FishCount(), 4);
  EXPECT_EQ(fill->SavedProgress(), 0);
  tank->BonusFish(2);  // a reward's creatures are sent in
  EXPECT_EQ(fill->SavedProgress(), 2);
}

TEST_F(QuestWiringTest, ARecreatedMapCountsEachEventOnce) {
  Start(0);
  world.Destroy(wiring->gameObject());
  Frames(1);
  wiring = Make<AquariumQuestR>("Quests again");
  wiring->earnMoneyQuest = engine::AssetRef<DailyQuestDataR>(earn);
  Build();
  Frames(2);
  DataManagerR::EarnMoney(250);
  EXPECT_EQ(earn->SavedProgress(), 250);
}

// --- the model-shop hint ---

struct HintCase {
  int level;
  int shown;  // after three attempts spaced past the delay, with at most two per run
};

class ModelHintTest : public TankFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ModelHintTest, AFullTankSuggestsTheModelShopAboveLevelSevenSpacedAndCapped) {
  const HintCase c = GetParam();
  auto* remote = Make<AquariumRemoteDataManagerR>("Remote");
  remote->TimeDelayShowUpgradeTank = 10;
  remote->MaxTimeShowUpgradeTank = 2;
  auto* hint = Make<ShowPopupTriggerR>("Hint");
  Build();
  prefs->SetInt(SaveStoreKeysR::LEVEL, c.level);
  Frames(2);
  FishTankR::OnTryPushWhenFull(nullptr);
  Seconds(1.2f);
  EXPECT_EQ(hint->NumShowUpgradeTank(), 0) << "not before 1.5 s";
  Seconds(0.5f);
  EXPECT_EQ(hint->NumShowUpgradeTank(), c.shown > 0 ? 1 : 0);
  FishTankR::OnTryPushWhenFull(nullptr);  // too soon after the last
  Seconds(2);
  EXPECT_EQ(hint->NumShowUpgradeTank(), c.shown > 0 ? 1 : 0);
  for (int i = 0; i < 2; ++i) {
    Seconds(10);
    FishTankR::OnTryPushWhenFull(nullptr);
    Seconds(2);
  }
  EXPECT_EQ(hint->NumShowUpgradeTank(), c.shown);
  EXPECT_EQ(quiet.Count("no ModelGUI"), static_cast<size_t>(c.shown)) << "no model shop here: the map goes on";
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelHintTest, ::testing::Values(HintCase{7, 0}, HintCase{8, 2}));

// --- the level-up popup's hand-offs ---

struct HandOffCase {
  int level;
  bool rewardWaits;
  bool calendarShown;
  bool offered;
};

class LevelUpHandOffTest : public TankFixture, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(LevelUpHandOffTest, ADayRewardWaitingComesFirstElseTheMoreFishOffer) {
  const HandOffCase c = GetParam();
  auto* remote = Make<AquariumRemoteDataManagerR>("Remote");
  remote->LevelUnlockDailyReward = 2;
  remote->LevelStartShowGetMoreFish = 2;
  Tank("clown tank");
  auto* tanks = Make<TankManagerR>("Tank Manager");
  auto configs = std::make_shared<TankManagerConfigsR>();
  tanks->config = engine::AssetRef<TankManagerConfigsR>(configs);
  auto* gui = Make<KeloExtension::GUI::GUIController>("Screens");
  prefs->SetInt(SaveStoreKeysR::LEVEL, c.level);
  // Day 1 reached; claimed already unless a reward waits.
  SaveStoreExtension::SetDateTime(DailyRewardSaveStore::LAST_TIME_LOGIN, DateTime(2027, 3, 1, 9, 0, 0, DateTimeKind::Local));
  prefs->SetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, 1);
  if (!c.rewardWaits) SaveStoreExtension::SetBool(DailyRewardSaveStore::IS_CLAIM_REWARD_AT + "0", true);
  GameClock::Of(world).StartAt(DateTime(2027, 3, 1, 10, 0, 0, DateTimeKind::Local));
  auto* daily = Make<DailyRewardManagerR>("Daily");
  daily->listData = engine::AssetRef<ListDailyRewardDataR>(engine::Resources::Load<ListDailyRewardDataR>("Datas/AllDailyRewards"));
  Build();
  Frames(1);
  std::vector<MarinerDataR*> offered;
  auto offers = LevelUpGUIR::OnClosedCallback.Listen([&](MarinerDataR* data) { offered.push_back(data); });

  gui->ShowGUI(GuiNameR::LevelUp, KeloExtension::GUI::GuiParams{c.level, clown});
  Seconds(1);
  auto* popup = dynamic_cast<LevelUpGUIR*>(gui->GetGUI(GuiNameR::LevelUp));
  ASSERT_NE(popup, nullptr);
  popup->Close();
  Seconds(1);
  auto* calendar = dynamic_cast<DailyRewardGUIR*>(gui->GetGUI(GuiNameR::DailyReward));
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->IsCountedOpen(), c.calendarShown);
  // The offer is its popup where the game has one, else at once its finish with the creature.
  auto* moreFish = dynamic_cast<KeloExtension::GUI::BasePopupGUI*>(gui->GetGUI(GuiNameR::MoreFish));
  const bool offerShown = moreFish && moreFish->IsCountedOpen();
  EXPECT_EQ(offerShown || offered == std::vector<MarinerDataR*>{clown}, c.offered);
  EXPECT_TRUE(offered.empty() || offered == std::vector<MarinerDataR*>{clown});
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelUpHandOffTest,
                         ::testing::Values(HandOffCase{3, true, true, false}, HandOffCase{3, false, false, true},
                                           HandOffCase{1, true, false, false}, HandOffCase{1, false, false, false}));

}  // namespace
