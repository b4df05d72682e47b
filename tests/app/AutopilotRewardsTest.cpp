// The autopilot before the reward popups, tapping as a player does: it claims the free wheel,
// watches an ad for a later one when a video is ready and leaves by the exit when none is, and
// stands still while an interstitial is announced.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "engine/ui/EventSystem.h"
#include "game/rewards/GetMoreFishGUIR.h"
#include "game/ship/ShipR.h"
#include "game/rewards/InterAdsWaiterR.h"
#include "tests/game/rewards/RewardFixture.h"

namespace {

class AutopilotRewardsTest : public RewardFixture {
 protected:
  AutopilotRewardsTest() {
    engine::EventSystem::Of(world);  // taps reach the buttons
    tank = Tank("clown tank");
    player = MakePlayer({0, 0, 0});
    Build();
    player->IsActiving = true;
    popup = dynamic_cast<GetMoreFishGUIR*>(gui->GetGUI(GuiNameR::MoreFish));
    pilot = &world.Emplace<app::Autopilot>(world);
    Frames(2);
  }
  void Offer() {
    tank->ShowGetMoreFish({});
    Frames(1);
  }
  bool Closed() const { return !popup->IsCountedOpen(); }

  FishTankR* tank = nullptr;
  PlayerR* player = nullptr;
  GetMoreFishGUIR* popup = nullptr;
  app::Autopilot* pilot = nullptr;
};

TEST_F(AutopilotRewardsTest, TheFreeWheelIsClaimed) {
  ASSERT_NE(popup, nullptr);
  Offer();
  EXPECT_TRUE(RunUntil([this] { return Closed(); }, 3));
  EXPECT_GE(tank->FishCount(), 2);
  EXPECT_FALSE(GetMoreFishGUIR::IsFirstTimeOpen());
}

TEST_F(AutopilotRewardsTest, ALaterWheelIsWatchedForWhenAVideoIsReady) {
  ASSERT_NE(popup, nullptr);
  SaveStoreExtension::SetBool(GetMoreFishGUIR::fistOpenKey, false);
  int asked = 0;
  engine::Subscription requests = AdManager::OnCallShowAds.Listen(
      [&](const std::string& kind, const std::string& placement, bool) { asked += kind == "rewarded" && placement == "bonus_item"; });
  Ads();
  Offer();
  // Past the app-open ad of the first load, which it watches and closes first.
  ASSERT_TRUE(RunUntil([this] { return Closed(); }, 30));
  EXPECT_EQ(asked, 1);
  EXPECT_GE(tank->FishCount(), app::Autopilot::kWorthMultiplier) << "it waited for a good multiplier";
  EXPECT_TRUE(RunUntil([] { return ShowingAd() == nullptr; }, 3)) << "and closes the ad once it has ended";
}

TEST_F(AutopilotRewardsTest, ALaterWheelWithNoVideoIsLeftByItsExitOnceItShows) {
  ASSERT_NE(popup, nullptr);
  SaveStoreExtension::SetBool(GetMoreFishGUIR::fistOpenKey, false);
  Ads(sdk::AdFill::None);
  Offer();
  Seconds(GetMoreFishGUIR::kExitDelay);
  EXPECT_FALSE(Closed()) << "there is no exit yet";
  EXPECT_TRUE(RunUntil([this] { return Closed(); }, 2));
  EXPECT_EQ(tank->FishCount(), 0);
}

// Out on the boat the player is not the one moving, and the pilot steers the boat: a wheel that
// comes up meanwhile is still answered, with the boat stopped.
TEST_F(AutopilotRewardsTest, AWheelThatComesUpOutAtSeaIsClaimed) {
  ASSERT_NE(popup, nullptr);
  player->IsActiving = false;
  auto* boat = world.CreateGameObject("Boat")->AddComponent<ShipR>();
  Frames(1);
  boat->IsActiving = true;  // boarded
  Offer();
  EXPECT_TRUE(RunUntil([this] { return Closed(); }, 3)) << "the boat was steered and the wheel left up";
  EXPECT_GE(tank->FishCount(), 2);
}

TEST_F(AutopilotRewardsTest, AnAnnouncedInterstitialIsWaitedOutStandingStill) {
  engine::GameObject* root = world.CreateGameObject("Ads Waiter");
  auto* waiter = root->AddComponent<InterAdsWaiterR>();
  Frames(1);
  waiter->ShowAds();
  Seconds(0.5f);
  EXPECT_EQ(std::string(app::Autopilot::GoalName(pilot->goal())), "wait");
  EXPECT_EQ(engine::Input::ScriptedJoystick(), engine::Vector2(0.0f));
}

}  // namespace
