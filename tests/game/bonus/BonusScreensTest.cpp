// The bonus screens: the play screen's timer of a running bonus, the bonus item popup paid by a
// rewarded ad, the offer bubble's ad placement, and offers whose popup is missing.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/gui/GUIController.h"
#include "game/bonus/BonusItemDisplayR.h"
#include "game/bonus/BonusItemGUIR.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/bonus/GetBonusFUIR.h"
#include "game/screens/PlayGUIR.h"
#include "services/ads/AdManager.h"
#include "services/sdk/MediationSdk.h"
#include "tests/game/bonus/BonusFixture.h"
#include "tests/support/StandInAds.h"

namespace {

class BonusScreensTest : public BonusFixture {
 protected:
  template <class T>
  T* Load(const std::string& path) {
    // The loaded object is the shared original, so the test works on an instance of it and leaves
    // the original untouched.
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>(path);
    // A gtest ASSERT cannot be used in a function that returns a value. The failure is recorded
    // here, null goes back, and the caller's own ASSERT stops the test.
    EXPECT_NE(original, nullptr) << path;
    if (!original) return nullptr;
    engine::GameObject* g = world.Instantiate(*original);
    g->SetActive(true);
    Frames(1);
    return g->GetComponent<T>();
  }
  void Ads() {
    testsupport::StartStandInAds(world);
    Seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  }
};

TEST_F(BonusScreensTest, ATimerSetUpWithThirtySecondsOfOneHundredTwentyStartsAQuarterFullAndCountsDown) {
  auto* display = Load<BonusItemDisplayR>("Templates/Bonus/BonusItemDisplay");
  ASSERT_NE(display, nullptr);
  BonusMoveSpeedDataR* item = Speed("fast", 15);
  // Speed gives the item a TimeBonus of 120 s, so 30 s left fills 30 / 120 = 0.25 of the ring.
  item->SetTimeRemain(30);
  int finished = 0;
  display->SetUp(item, [&](BonusItemDisplayR* d) {
    EXPECT_EQ(d, display);
    ++finished;
  });
  EXPECT_FLOAT_EQ(display->progressImage->fillAmount(), 0.25f);
  EXPECT_EQ(display->timeText->text(), "00:30");
  Seconds(10);
  EXPECT_NEAR(display->progressImage->fillAmount(), 20.0f / 120.0f, 0.01f);
  EXPECT_EQ(display->timeText->text(), "00:20");
  Seconds(19.5f);
  // 29.5 s have passed and half a second is left, which still reads as one second. The finish
  // callback must not have come yet.
  EXPECT_EQ(display->timeText->text(), "00:01");  // rounded up until it is out
  EXPECT_EQ(finished, 0);
  Seconds(1);
  EXPECT_EQ(finished, 1);
  // A finished timer goes back to its pool instead of being destroyed, so the pointer can still be
  // asked here.
  EXPECT_TRUE(display->IsInPool());
}

TEST_F(BonusScreensTest, ThePlayScreenKeepsOneTimerPerBonusType) {
  auto* play = Load<PlayGUIR>("GUI/PlayGUI");
  ASSERT_NE(play, nullptr);
  // The bonuses below are started without being handed a screen, so the checks mean something only
  // if this instance is the current one.
  ASSERT_EQ(PlayGUIR::Ins(), play);
  MakePlayer();
  BonusMoveSpeedDataR* fast = Speed("fast", 15);
  BonusMoveSpeedDataR* faster = Speed("faster", 18);
  BonusMoveSpeedDataR* other = Speed("other", 12, "other_type");
  fast->Bonus(60);
  // The second item has the same type as the first, so it takes over the existing timer: still one
  // entry, now showing "faster".
  faster->Bonus(30);
  ASSERT_EQ(play->InstantiatedBonusItems().size(), 1u);
  EXPECT_EQ(play->InstantiatedBonusItems()[0]->CurrentData(), faster);
  other->Bonus(10);
  EXPECT_EQ(play->InstantiatedBonusItems().size(), 2u);
  // The 10 s item is out after 11 s, while "faster" has about 19 of its 30 s left.
  Seconds(11);
  ASSERT_EQ(play->InstantiatedBonusItems().size(), 1u);  // the short one ended and left
  EXPECT_EQ(play->InstantiatedBonusItems()[0]->CurrentData(), faster);
}

TEST_F(BonusScreensTest, ThePopupShowsTheItemAndStartsItOnlyOnceTheAdHasPaid) {
  Ads();
  engine::GameObject* guiRoot = world.CreateGameObject("GUI");
  auto* gui = guiRoot->AddComponent<KeloExtension::GUI::GUIController>();
  MakePlayer();
  BonusMoveSpeedDataR* item = Speed("fast", 15);
  // 75 s does not divide into whole minutes, so the text must show both parts: 01:15.
  item->TimeBonus = 75;
  // The cast fixes the type stored in the parameter list; a pointer to the derived class would be
  // a different type to any_cast.
  gui->ShowGUI(GuiNameR::BonusItem, KeloExtension::GUI::GuiParams{static_cast<BonusItemDataR*>(item)});
  Seconds(1);  // its opening animation holds taps
  auto* popup = dynamic_cast<BonusItemGUIR*>(gui->GetGUI(GuiNameR::BonusItem));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsCountedOpen());
  EXPECT_EQ(popup->titleText->text(), "fast");
  EXPECT_EQ(popup->timeText->text(), "01:15");
  EXPECT_EQ(popup->descriptionText->text(), "Movement speed +50%");
  popup->GetButton()->Press();
  Frames(2);
  EXPECT_FALSE(item->IsRunning());  // the video is still playing
  Seconds(sdk::MediationSdk::kRewardedLength + 0.5f);
  // The ad may still be on screen once its video has run, so it is closed if there is one. The
  // frames after that let the result reach the popup.
  if (sdk::StandInAdView* ad = sdk::MediationSdk::Of(world).ShowingAd()) ad->Close();
  Frames(5);
  EXPECT_TRUE(item->IsRunning());
  EXPECT_EQ(SavedID("move_speed"), "fast");
  // Only a few frames have passed since the start, so nearly all of the 75 s must be left. A start
  // at the button press would have lost the length of the video as well.
  EXPECT_GT(SavedTime("move_speed"), 70);
  EXPECT_FALSE(popup->IsCountedOpen());
}

TEST_F(BonusScreensTest, TheOfferBubblesPlacementIsItsTitleInLowerCaseWithUnderscores) {
  // "Speed Boost" becomes speed_boost behind the fixed prefix bonus_. Digits pass through
  // unchanged, as the last case shows.
  EXPECT_EQ(GetBonusFUIR::Placement("Speed Boost"), "bonus_speed_boost");
  EXPECT_EQ(GetBonusFUIR::Placement("Glass Tank"), "bonus_glass_tank");
  EXPECT_EQ(GetBonusFUIR::Placement("Get x3"), "bonus_get_x3");
}

TEST_F(BonusScreensTest, OffersWhosePopupIsMissingAreDroppedWithOneLine) {
  auto* gui = world.CreateGameObject("GUI")->AddComponent<KeloExtension::GUI::GUIController>();
  gui->UIPath = "NoScreensHere/";  // a folder without the coin reward screen
  auto* manager = world.CreateGameObject("Bonus Manager")->AddComponent<BonusItemManagerR>();
  Frames(1);
  // The capture begins after set-up, so only lines logged by the two offers are counted.
  engine::LogCapture log;
  manager->GetMoreMoney(1000);
  manager->GetMoreMariner(Kind("clownfish"), 10);
  Frames(1);
  // Two offers are dropped but the line appears once: the second miss of the same screen stays
  // quiet.
  EXPECT_EQ(log.Count("no CoinRewardGUI screen"), 1u);
  // A dropped offer must not leave a popup counted as open, since an open popup holds back later
  // offers.
  EXPECT_FALSE(KeloExtension::GUI::BasePopupGUI::HasOpeningPopup());
}

}  // namespace
