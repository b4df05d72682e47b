// The more-fish wheel and the coin reward popup, through the game's own screens: the wheel's
// multipliers, the free first claim, the ad-only later ones, and ads that pay or are left early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/facilities/TankManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Configs.h"
#include "game/flow/Constants.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/progression/LevelUpGUIR.h"
#include "game/rewards/CoinRewardGUIR.h"
#include "game/rewards/GetMoreFishGUIR.h"
#include "tests/game/rewards/RewardFixture.h"

namespace {

// Exercises the more-fish wheel and the coin reward popup, from the angle table up to whole
// claims. The popups are opened through the GUI controller or by the tank, level-up popup or bonus
// manager that offers them, and their buttons are pressed as a player would. A claim then either
// pays at once or goes through an ad, and the tests read the outcome from fish counts, callbacks
// and coins. Cases that need an ad call Ads() before the claim, and wait for another load before a
// second one.
struct AngleCase {
  float zAngle;
  int multiplier;
};

class WheelTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(WheelTest, TheNeedlesAngleNamesItsSegment) {
  EXPECT_EQ(GetMoreFishGUIR::GetMultiplier(GetParam().zAngle), GetParam().multiplier) << GetParam().zAngle;
}

// Above 180 an angle counts as itself minus 360, so 330 is -30 and gives 5. The segments are then
// 7 from -15.3 up to 15.1, 5 out to -44.5 and 43.4, 3 out to -72.2 and 74, and 2 beyond. Each
// lower bound is included and each upper one is not, which is why 15.09 gives 7 and 15.1 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Angles, WheelTest,
    ::testing::Values(AngleCase{350, 7}, AngleCase{60, 3}, AngleCase{100, 2}, AngleCase{-72.2f, 3},
                      // each bound belongs to the segment above it
                      AngleCase{-90, 2}, AngleCase{-72.21f, 2}, AngleCase{-44.5f, 5}, AngleCase{-44.51f, 3},
                      AngleCase{-15.3f, 7}, AngleCase{-15.31f, 5}, AngleCase{15.1f, 5}, AngleCase{15.09f, 7},
                      AngleCase{43.4f, 3}, AngleCase{43.39f, 5}, AngleCase{74, 2}, AngleCase{73.99f, 3},
                      // angles read back above 180 are the same needle turned the other way
                      AngleCase{0, 7}, AngleCase{180, 2}, AngleCase{270, 2}, AngleCase{300, 3}, AngleCase{330, 5},
                      AngleCase{-120, 2}));

class MoreFishTest : public RewardFixture {
 protected:
  MoreFishTest() {
    tank = Tank("clown tank");
    Build();
    popup = dynamic_cast<GetMoreFishGUIR*>(gui->GetGUI(GuiNameR::MoreFish));
    EXPECT_NE(popup, nullptr) << "the game has the more-fish screen";
    // Held still, so that each case sets the needle where it wants it.
    if (popup) popup->swingAngle = 0;
    Frames(1);
  }
  // The tank asks for more, as it does after a level-up or a repair, with the camera on it.
  void Offer() {
    // Locked by hand so that the tests can tell whether the popup releases the camera when it is
    // done.
    camera->LockTarget();
    tank->ShowGetMoreFish([this] { ++finished; });
    Seconds(0.5f);
  }
  void PointAt(float z) { popup->spinner->SetLocalEulerAngles({0, 0, z}); }

  FishTankR* tank = nullptr;
  GetMoreFishGUIR* popup = nullptr;
  int finished = 0;
};

TEST_F(MoreFishTest, TheScreenIsWiredAndItsNeedleSwingsWithTheMultiplierShownLive) {
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->titleText && popup->avatarImage && popup->multiplierText && popup->spinner &&
              popup->watchClaimButton && popup->claimButton && popup->exitButton);
  // The constructor set this to 0. The swing has to reach 74 or drop below -72.2, or x2 would
  // never be shown.
  popup->swingAngle = 90;
  Offer();
  EXPECT_EQ(popup->titleText->text(), "More Clownfish");
  std::vector<std::string> seen;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const std::string shown = popup->multiplierText->text();
    EXPECT_EQ(shown, "x" + std::to_string(popup->CurrentMultiplier()));
    // Only changes are kept, so the list holds the order of segments passed and not 120 repeats.
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  // Two seconds of swinging pass over the wheel's every segment.
  for (const char* m : {"x2", "x3", "x5", "x7"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << m;
}

TEST_F(MoreFishTest, TheFirstIsAFreeClaimWithNoExitAndTheNextAsksForAnAd) {
  ASSERT_NE(popup, nullptr);
  // Ads are loaded although this claim is free, so that finding no ad on screen after it means
  // none was asked for, not that none was ready.
  Ads();
  Offer();
  EXPECT_TRUE(GetMoreFishGUIR::IsFirstTimeOpen());
  EXPECT_TRUE(Shown(popup->claimButton.Get()));
  EXPECT_FALSE(Shown(popup->watchClaimButton.Get()));
  Seconds(3);
  EXPECT_EQ(popup->exitButton->transform()->LocalScale().x, 0.0f) << "no way out of the first one";

  // 350 is -10, inside the 7 segment, hence the seven fish below.
  PointAt(350);
  popup->claimButton->Press();
  Seconds(0.5f);
  EXPECT_EQ(tank->FishCount(), 7) << "the wheel's multiplier, without an ad";
  EXPECT_EQ(ShowingAd(), nullptr);
  EXPECT_FALSE(popup->IsCountedOpen());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(GetMoreFishGUIR::IsFirstTimeOpen());
  // The default of -1 tells a key that was never written from a stored false, which reads as 0.
  EXPECT_EQ(SaveStore().GetInt(GetMoreFishGUIR::fistOpenKey, -1), 0) << "saved as a bool";

  Offer();
  EXPECT_FALSE(Shown(popup->claimButton.Get()));
  EXPECT_TRUE(Shown(popup->watchClaimButton.Get()));
  EXPECT_EQ(popup->exitButton->transform()->LocalScale().x, 0.0f);
  // Together with the half second in Offer() this stops 0.1 seconds short of kExitDelay; the next
  // wait crosses the delay and ends 0.1 seconds after the growth.
  Seconds(GetMoreFishGUIR::kExitDelay - 0.5f - 0.1f);  // Offer() waited half a second
  EXPECT_EQ(popup->exitButton->transform()->LocalScale().x, 0.0f) << "the exit waits";
  Seconds(0.1f + GetMoreFishGUIR::kExitGrowTime + 0.1f);
  EXPECT_FLOAT_EQ(popup->exitButton->transform()->LocalScale().x, 1.0f) << "then grows";
}

TEST_F(MoreFishTest, AnAdLeftEarlyPaysNothingAndOneWatchedPaysWhatTheWheelShowedAtTheTap) {
  ASSERT_NE(popup, nullptr);
  // Marks the free first offer as used, so the popup opens with the ad button.
  SaveStoreExtension::SetBool(GetMoreFishGUIR::fistOpenKey, false);
  Ads();
  Offer();
  // 60 is worth three fish, so a payout on the abandoned ad would show up in the count.
  PointAt(60);
  popup->watchClaimButton->Press();
  CloseAdEarly();
  EXPECT_EQ(tank->FishCount(), 0);
  EXPECT_TRUE(popup->IsCountedOpen()) << "the popup waits for another try";
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(camera->isLockTarget());

  Seconds(sdk::MediationSdk::kLoadTime + 0.5f);  // the next video loads
  // 0 is worth 7 and the 100 set after the press is worth 2. Seven fish therefore prove that the
  // multiplier was taken at the press and not when the ad ended.
  PointAt(0);
  popup->watchClaimButton->Press();
  PointAt(100);  // the wheel has moved on under the ad
  WatchAd();
  EXPECT_EQ(tank->FishCount(), 7);
  EXPECT_FALSE(popup->IsCountedOpen());
  EXPECT_EQ(finished, 1);
  Seconds(1.5f);
  EXPECT_FALSE(camera->isLockTarget()) << "the camera goes back to the player";
}

TEST_F(MoreFishTest, LeavingWithoutAClaimGivesNothingAndLetsTheCameraGo) {
  ASSERT_NE(popup, nullptr);
  SaveStoreExtension::SetBool(GetMoreFishGUIR::fistOpenKey, false);
  Ads();
  Offer();
  // Offer() has already waited half a second, so the exit button is fully grown by the time it is
  // pressed.
  Seconds(GetMoreFishGUIR::kExitDelay + GetMoreFishGUIR::kExitGrowTime);
  popup->exitButton->Press();
  popup->Close();  // a second close from anywhere else
  Seconds(0.5f);
  EXPECT_FALSE(popup->IsCountedOpen());
  EXPECT_EQ(tank->FishCount(), 0);
  EXPECT_EQ(finished, 1) << "the caller hears of it once";
  EXPECT_FALSE(camera->isLockTarget());
}

TEST_F(MoreFishTest, WithoutAnAdManagerTheAdButtonDoesNothingButTheFreeClaimWorks) {
  ASSERT_NE(popup, nullptr);
  SaveStoreExtension::SetBool(GetMoreFishGUIR::fistOpenKey, false);
  // Ads() is not called in this test, so the press finds no ad manager; the popup has to stay open
  // and give nothing.
  Offer();
  popup->watchClaimButton->Press();
  Seconds(1);
  EXPECT_TRUE(popup->IsCountedOpen());
  EXPECT_EQ(tank->FishCount(), 0);
  popup->Close();
  Seconds(0.5f);

  // Puts the free first offer back, which needs no ad manager. -30 lies between -44.5 and -15.3,
  // so it pays five fish.
  SaveStoreExtension::SetBool(GetMoreFishGUIR::fistOpenKey, true);
  Offer();
  PointAt(-30);
  popup->claimButton->Press();
  Seconds(0.5f);
  EXPECT_EQ(tank->FishCount(), 5);
}

// Follows the hand-off from the level-up popup to the wheel and back to whoever listens for the
// level-up's closing. Unlike MoreFishTest it leaves the needle swinging.
class LevelUpHandOffTest : public RewardFixture {
 protected:
  LevelUpHandOffTest() {
    // The level-up below is opened with 2, the same number as this threshold, so the wheel is
    // offered.
    Make<AquariumRemoteDataManagerR>("Remote")->LevelStartShowGetMoreFish = 2;
    tank = Tank("clown tank");
    Make<TankManagerR>("Tank Manager")->config = engine::AssetRef<TankManagerConfigsR>(configs);
    Build();
    Frames(1);
  }
  // Initialised before the constructor's body runs, so the tank manager there gets a live object.
  std::shared_ptr<TankManagerConfigsR> configs = std::make_shared<TankManagerConfigsR>();
  FishTankR* tank = nullptr;
};

TEST_F(LevelUpHandOffTest, ClosingTheLevelUpPopupSpinsTheWheelForTheNewTank) {
  std::vector<MarinerDataR*> closed;
  // Declared after the vector it writes to, so it is destroyed first and cannot outlive what its
  // listener refers to.
  engine::Subscription after = LevelUpGUIR::OnClosedCallback.Listen([&](MarinerDataR* m) { closed.push_back(m); });
  gui->ShowGUI(GuiNameR::LevelUp, KeloExtension::GUI::GuiParams{2, clown});
  Seconds(0.5f);
  auto* levelUp = dynamic_cast<LevelUpGUIR*>(gui->GetGUI(GuiNameR::LevelUp));
  ASSERT_NE(levelUp, nullptr);
  levelUp->Close();
  Seconds(0.5f);
  auto* wheel = dynamic_cast<GetMoreFishGUIR*>(gui->GetGUI(GuiNameR::MoreFish));
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->IsCountedOpen());
  EXPECT_EQ(wheel->titleText->text(), "More Clownfish");
  EXPECT_TRUE(closed.empty()) << "the level-up's hand-off ends with the wheel";
  wheel->claimButton->Press();
  Seconds(0.5f);
  // The needle is moving, so the multiplier at the press is not fixed; 2 is the smallest the wheel
  // can give.
  EXPECT_GE(tank->FishCount(), 2);
  // The callback arrives exactly once, with the creature the level-up was opened for, and only
  // after the wheel's claim.
  EXPECT_EQ(closed, std::vector<MarinerDataR*>{clown});
}

class CoinRewardTest : public RewardFixture {
 protected:
  CoinRewardTest() {
    Build();
    popup = dynamic_cast<CoinRewardGUIR*>(gui->GetGUI(GuiNameR::CoinReward));
    EXPECT_NE(popup, nullptr) << "the game has the coin reward screen";
    Frames(1);
  }
  // The parameters go by position: title, icon path, reward text, then the callback whose result
  // is recorded in results.
  void Open() {
    gui->ShowGUI(GuiNameR::CoinReward,
                 KeloExtension::GUI::GuiParams{std::string("More Coin"), clown->GetAvatar(), std::string("+250"),
                                               CoinRewardGUIR::ResultAction([this](bool ok) { results.push_back(ok); })});
    Seconds(0.5f);
  }
  CoinRewardGUIR* popup = nullptr;
  std::vector<bool> results;
};

TEST_F(CoinRewardTest, ItPaysOnlyWhenTheAdPaid) {
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->titleText && popup->rewardText && popup->iconImage && popup->claimButton);
  ASSERT_FALSE(popup->closeButtons.empty());
  Ads();
  Open();
  EXPECT_EQ(popup->titleText->text(), "More Coin");
  EXPECT_EQ(popup->rewardText->text(), "+250");
  EXPECT_NE(popup->iconImage->sprite(), nullptr);

  popup->claimButton->Press();
  CloseAdEarly();
  EXPECT_TRUE(results.empty()) << "an ad left early pays nothing";
  EXPECT_TRUE(popup->IsCountedOpen());

  Seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  popup->claimButton->Press();
  WatchAd();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(popup->IsCountedOpen());
  // Counted over both presses, so the one whose ad was left early must not have added to it.
  EXPECT_EQ(quiet.Count("Claim reward"), 1u);

  // Closed without claiming: the caller hears nothing.
  Open();
  popup->closeButtons[0]->Press();
  Seconds(0.5f);
  EXPECT_FALSE(popup->IsCountedOpen());
  // Still the single true from before: closing reports nothing at all, not even a false.
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(CoinRewardTest, WithNoAdToShowTheClaimIsRefusedAndThePopupStays) {
  ASSERT_NE(popup, nullptr);
  Ads(sdk::AdFill::None);
  Open();
  popup->claimButton->Press();
  // Waits longer than a whole rewarded ad, so a late showing or payout would have had time to
  // appear.
  Seconds(sdk::MediationSdk::kRewardedLength + 1);
  EXPECT_EQ(ShowingAd(), nullptr);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(popup->IsCountedOpen());
}

// The bonus manager's more-money offer lands in this popup with its title, icon and reward, and
// its money comes only from a watched ad.
TEST_F(CoinRewardTest, TheBonusManagersMoneyOfferShowsHereAndPaysOnlyAfterTheAd) {
  ASSERT_NE(popup, nullptr);
  auto* bonus = Make<BonusItemManagerR>("Bonus Manager");
  bonus->configs = engine::AssetRef<BonusItemConfigsR>(std::make_shared<BonusItemConfigsR>());
  bonus->moneyAvatar = "Sprites/coin";
  // The constructor's Build() ran before the bonus manager existed, so it is called again for it.
  Build();
  Frames(1);
  Ads();
  const int coins = DataManagerR::Coin();
  // The expected reward comes from the game's own formula and default percentage, so tuning that
  // default does not break the test.
  const int share = BonusItemManagerR::MoneyReward(1000, AquariumRemoteDataManagerR{}.CollectMoneyBonusPercent);
  // With a share of 0 the final coin check would pass even if nothing had been paid.
  ASSERT_GT(share, 0);
  bonus->GetMoreMoney(1000);
  Seconds(0.5f);
  ASSERT_TRUE(popup->IsCountedOpen());
  EXPECT_EQ(popup->titleText->text(), "More Coin");
  EXPECT_EQ(popup->rewardText->text(), "+" + std::to_string(share));
  EXPECT_NE(popup->iconImage->sprite(), nullptr);
  EXPECT_EQ(DataManagerR::Coin(), coins) << "nothing before the ad";

  popup->claimButton->Press();
  CloseAdEarly();
  EXPECT_EQ(DataManagerR::Coin(), coins) << "an ad left early pays nothing";
  Seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  popup->claimButton->Press();
  WatchAd();
  Seconds(3);  // the money's flight, where there is a play screen
  EXPECT_EQ(DataManagerR::Coin(), coins + share);
}

}  // namespace
