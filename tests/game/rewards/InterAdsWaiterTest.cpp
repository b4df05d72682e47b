// The interstitial waiter: the gap that shrinks with every interstitial seen, the level gate,
// and the announcement with its countdown before the ad.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/UIImage.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/rewards/InterAdsWaiterR.h"
#include "tests/game/rewards/RewardFixture.h"

namespace {

// Checks the interstitial waiter first as a pure function from stored count to gap, then as a
// component running in a simulated world. The fixture builds the waiter with its announcement
// object and progress image and records the placements asked for. Each test sets the level, calls
// Build(), then starts the ads and lets simulated time run. A stored count has to be written
// before Build(), because the first gap is read from the profile at the start.
struct GapCase {
  int shown;
  float gap;
};

class InterGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(InterGapTest, TheGapShrinksByFiveSecondsPerInterstitialDownToSixty) {
  EXPECT_EQ(InterAdsWaiterR::TimeDelayFor(GetParam().shown), GetParam().gap) << GetParam().shown;
}

// The expected gap is 90 - 5 * shown, held between 60 and 90: a count of 2 gives 80, and 6 reaches
// the floor of 60. Unclamped, -4 would give 110, and INT_MAX times five does not fit an int, so
// both ends of the count need a bound.
INSTANTIATE_TEST_SUITE_P(Counts, InterGapTest,
                         ::testing::Values(GapCase{0, 90}, GapCase{1, 85}, GapCase{2, 80}, GapCase{3, 75},
                                           GapCase{4, 70}, GapCase{5, 65}, GapCase{6, 60}, GapCase{7, 60},
                                           GapCase{8, 60},
                                           // stored counts out of reach of play
                                           GapCase{-4, 90}, GapCase{INT_MAX, 60}));

class InterAdsWaiterTest : public RewardFixture {
 protected:
  InterAdsWaiterTest() {
    remote = Make<AquariumRemoteDataManagerR>("Remote");
    // The gate is strict: with 3 here, level 3 gets nothing and level 4 is the first to see an
    // interstitial.
    remote->LevelStartShowInter = 3;
    engine::GameObject* root = Child("Ads Waiter", nullptr);
    waiter = root->AddComponent<InterAdsWaiterR>();
    waiter->mainObject = Child("Announcement", root->transform());
    waiter->progress = waiter->mainObject->AddComponent<engine::UIImage>();
    shows = AdManager::OnCallShowAds.Listen([this](const std::string& kind, const std::string& placement, bool) {
      if (kind == "interstitial") placements.push_back(placement);
    });
  }
  bool Announcing() const { return waiter->mainObject->ActiveSelf(); }
  // Runs until the announcement comes up; the seconds it took, or -1.
  float UntilAnnounced(float limit) {
    const double from = world.time.time;
    return RunUntil([this] { return Announcing(); }, limit) ? static_cast<float>(world.time.time - from) : -1.0f;
  }

  AquariumRemoteDataManagerR* remote = nullptr;
  InterAdsWaiterR* waiter = nullptr;
  std::vector<std::string> placements;
  engine::Subscription shows;
};

TEST_F(InterAdsWaiterTest, PastTheLevelGateItAnnouncesThenShowsAndTheNextGapIsShorter) {
  DataManagerR::SetLevel(4);
  DataManagerR::SetNumShowInter(2);
  Build();
  Frames(1);
  Ads();
  EXPECT_EQ(waiter->timeDelayShow, 80) << "read from the profile at the start";
  EXPECT_FALSE(Announcing());

  const float first = UntilAnnounced(120);
  // Ads() has already used up kLoadTime + 0.5 seconds of the 80 before the measuring begins, so
  // the lower bound allows for that plus half a second.
  EXPECT_GT(first, 80 - sdk::MediationSdk::kLoadTime - 1);
  EXPECT_LT(first, 80 + 1.5f);
  EXPECT_TRUE(waiter->IsWaittingShow());
  EXPECT_TRUE(placements.empty()) << "the announcement comes first";
  Seconds(1);
  // Half full after one second means a two-second countdown, so the further 1.1 seconds end just
  // past it.
  EXPECT_NEAR(waiter->progress->fillAmount(), 0.5f, 0.05f);
  Seconds(1.1f);
  EXPECT_FALSE(Announcing());
  EXPECT_FALSE(waiter->IsWaittingShow());
  EXPECT_EQ(placements, std::vector<std::string>{"show_full"});
  EXPECT_EQ(DataManagerR::NumShowInter(), 3);
  EXPECT_EQ(waiter->timeDelayShow, 75);
  ASSERT_NE(ShowingAd(), nullptr);
  Seconds(sdk::MediationSdk::kInterstitialLength + 0.5f);
  ASSERT_TRUE(ShowingAd()->Close());

  const float second = UntilAnnounced(120);
  const float watched = sdk::MediationSdk::kInterstitialLength + 0.5f;
  // The next gap runs from the showing of the ad, not its closing, so the time spent watching
  // comes off the 75 seconds.
  EXPECT_GT(second, 75 - watched - 1);
  EXPECT_LT(second, 75 - watched + 1.5f);
}

TEST_F(InterAdsWaiterTest, AtOrBelowTheLevelGateNothingComes) {
  DataManagerR::SetLevel(3);
  Build();
  Frames(1);
  Ads();
  EXPECT_EQ(UntilAnnounced(200), -1.0f) << "level 3 is not past the gate";
  // The 200 seconds above outlast the longest gap, so only the level was holding the ad back and
  // five seconds are enough.
  DataManagerR::SetLevel(4);
  EXPECT_GT(UntilAnnounced(5), 0.0f) << "one level more and it comes at the next check";
}

TEST_F(InterAdsWaiterTest, AnInterstitialThatCouldNotShowIsNotCounted) {
  DataManagerR::SetLevel(5);
  Build();
  Frames(1);
  Ads(sdk::AdFill::None);
  EXPECT_EQ(UntilAnnounced(200), -1.0f) << "nothing loaded, nothing announced";
  // Called directly, since the waiter does not announce by itself with nothing loaded.
  waiter->ShowAds();  // announced, and by its end the interstitial is gone
  Seconds(waiter->timeWaitShow + 0.5f);
  EXPECT_FALSE(Announcing());
  EXPECT_EQ(placements, std::vector<std::string>{"show_full"});
  EXPECT_EQ(ShowingAd(), nullptr);
  // The placement was asked for, yet the count stays 0 and the gap stays at 90: only an ad that
  // really showed shortens it.
  EXPECT_EQ(DataManagerR::NumShowInter(), 0);
  EXPECT_EQ(waiter->timeDelayShow, 90);
}

}  // namespace
