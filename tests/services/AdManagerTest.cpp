// The ad manager over the stand-in mediation: what a caller gets back, which callbacks run, and
// how failures are retried.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "services/sdk/AttributionSdk.h"
#include "tests/services/ServicesWorld.h"

using namespace servicestest;

namespace {

// Each test builds a small services world with a chosen supply of ads, and time passes there only
// when the test steps it. Start prepares that world, initialises the ads and records each show
// request as a ShowRequest, so that tests can compare whole lists. A test that must set failures
// first builds the world itself and calls Init afterwards. Payments are counted rather than
// flagged, so a double payment is caught as well.
struct ShowRequest {
  std::string kind, placement;
  bool loaded;
  bool operator==(const ShowRequest&) const = default;
};

class AdManagerTest : public ::testing::Test {
 protected:
  void Start(sdk::AdFill fill) {
    // emplace destroys a world left from an earlier call, which lets one test go through several
    // kinds of fill. The shows list is not cleared.
    w.emplace(fill);
    w->MakeAds().Init();
    requests = AdManager::OnCallShowAds.Listen([this](const std::string& k, const std::string& p, bool l) {
      shows.push_back({k, p, l});
    });
  }
  std::optional<ServicesWorld> w;
  std::vector<ShowRequest> shows;
  // Declared after shows and so destroyed before it, since the listener writes to that list.
  engine::Subscription requests;
  engine::LogCapture log;
};

TEST_F(AdManagerTest, RewardedWithNothingLoadedIsRefusedAndNeverPays) {
  Start(sdk::AdFill::None);
  w->StepSeconds(3);
  int paid = 0;
  EXPECT_FALSE(w->manager->ShowRewardedAd("bonus_item", [&](int) { ++paid; }));
  // Leaves time for a late payment to arrive; the refused request must stay unpaid.
  w->StepSeconds(10);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(shows, (std::vector<ShowRequest>{{"rewarded", "bonus_item", false}}));
  EXPECT_EQ(w->Mediation().ShowingAd(), nullptr);
}

TEST_F(AdManagerTest, RewardedPaysOnceWatchedToTheEndAndNothingWhenClosedEarly) {
  Start(sdk::AdFill::Fill);
  w->StepSeconds(3);
  ASSERT_TRUE(w->manager->IsLoadedRV());
  int paid = 0, amount = 0;
  ASSERT_TRUE(w->manager->ShowRewardedAd("bonus_item", [&](int x) { ++paid, amount = x; }));
  sdk::StandInAdView* ad = w->Mediation().ShowingAd();
  ASSERT_NE(ad, nullptr);
  // The close button comes up only after a while; closing then gives nothing.
  EXPECT_FALSE(ad->closeButton->gameObject()->ActiveSelf());
  w->StepSeconds(sdk::MediationSdk::kRewardedClosableAfter + 0.1f);
  ASSERT_TRUE(ad->closeButton->gameObject()->ActiveSelf());
  ad->closeButton->Press();
  w->StepSeconds(1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(w->Mediation().ShowingAd(), nullptr);

  // The next video loads by itself; watched to its end, it pays 1.
  w->StepSeconds(sdk::MediationSdk::kLoadTime + 0.5f);
  ASSERT_TRUE(w->manager->ShowRewardedAd("bonus_item", [&](int x) { ++paid, amount = x; }));
  w->StepSeconds(sdk::MediationSdk::kRewardedLength + 0.5f);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(amount, 1);
  // Payment has already come while the ad is still up, so it is tied to the end of the video and
  // not to closing it.
  ASSERT_NE(w->Mediation().ShowingAd(), nullptr);
  EXPECT_TRUE(w->Mediation().ShowingAd()->Close());
}

TEST_F(AdManagerTest, ASecondRewardedRequestTakesOverTheListener) {
  Start(sdk::AdFill::Fill);
  w->StepSeconds(3);
  int first = 0, second = 0;
  ASSERT_TRUE(w->manager->ShowRewardedAd("bonus_a", [&](int) { ++first; }));
  // The first video is already running; this call hands over the callback that its end will pay,
  // and the earlier one is dropped.
  w->manager->ShowRewardedAd("bonus_b", [&](int) { ++second; });
  w->StepSeconds(sdk::MediationSdk::kRewardedLength + 0.5f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, ShowAdByKind) {
  Start(sdk::AdFill::Fill);
  // NO_AD counts as success without an ad, while BANNER is refused here; neither may put an ad up.
  EXPECT_TRUE(w->manager->ShowAd("p", AdsType::NO_AD));
  EXPECT_FALSE(w->manager->ShowAd("p", AdsType::BANNER));
  w->StepSeconds(1);
  EXPECT_EQ(w->Mediation().ShowingAd(), nullptr);
}

TEST_F(AdManagerTest, InterstitialShowsPassesAndLoadsTheNext) {
  Start(sdk::AdFill::Fill);
  int passed = 0;
  engine::Subscription s = AdMediationManager::OnInterPassed.Listen([&] { ++passed; });
  EXPECT_FALSE(w->manager->ShowInterstitialAd("show_full"));  // not loaded yet
  w->StepSeconds(3);
  ASSERT_TRUE(w->manager->ShowInterstitialAd("show_full"));
  // The pass is reported within two steps, while the ad is still on screen, and not upon its
  // closing.
  w->Step(2);
  EXPECT_EQ(passed, 1);
  sdk::StandInAdView* ad = w->Mediation().ShowingAd();
  ASSERT_NE(ad, nullptr);
  w->StepSeconds(sdk::MediationSdk::kInterstitialClosableAfter + 0.1f);
  EXPECT_TRUE(ad->Close());
  EXPECT_FALSE(w->manager->IsLoadedInter());
  w->StepSeconds(sdk::MediationSdk::kLoadTime + 0.5f);
  EXPECT_TRUE(w->manager->IsLoadedInter());
  EXPECT_EQ(shows, (std::vector<ShowRequest>{{"interstitial", "show_full", false}, {"interstitial", "show_full", true}}));
}

TEST_F(AdManagerTest, BannerShowsOnceLoadedAndSwitchesKind) {
  Start(sdk::AdFill::Fill);
  EXPECT_FALSE(w->Mediation().IsBannerShown());
  // No ShowBanner call is needed: the first banner comes up by itself once loaded.
  w->StepSeconds(2);
  EXPECT_TRUE(w->mediation->BannerAdsAvailable());
  EXPECT_TRUE(w->Mediation().IsBannerShown());
  EXPECT_TRUE(w->manager->HideBanner());
  EXPECT_FALSE(w->Mediation().IsBannerShown());
  EXPECT_TRUE(w->manager->ShowBanner());
  // Switching takes the present banner down at once; the medium rectangle must load first and then
  // appears without another call.
  w->manager->SwitchMREC();
  EXPECT_FALSE(w->Mediation().IsBannerShown());
  w->StepSeconds(2);
  EXPECT_TRUE(w->Mediation().IsBannerShown());
  EXPECT_EQ(w->Mediation().LoadedBannerSize(), sdk::BannerSize::MediumRectangle);
}

TEST_F(AdManagerTest, WithoutFillNothingShows) {
  for (sdk::AdFill fill : {sdk::AdFill::None, sdk::AdFill::Fail}) {
    Start(fill);
    // Long enough for several retries, so the failing case is judged after more than its first
    // attempt.
    w->StepSeconds(20);
    EXPECT_FALSE(w->manager->IsLoadedInter());
    EXPECT_FALSE(w->manager->IsLoadedRV());
    EXPECT_FALSE(w->manager->ShowBanner());
    EXPECT_FALSE(w->Mediation().IsBannerShown());
    EXPECT_EQ(w->AppOpen().ShowingAd(), nullptr);
  }
}

// A failed load is asked again on a later frame, each time after a longer wait — also when the
// network fails inside the very call that asked.
TEST_F(AdManagerTest, FailedLoadsAreRetriedLaterWithAGrowingWait) {
  // Start is not used because SetFailuresAtOnce has to be in force before Init sets the first
  // requests going.
  w.emplace(sdk::AdFill::Fail);
  w->Mediation().SetFailuresAtOnce(true);
  w->MakeAds().Init();
  w->Step(2);  // the SDK has started: a banner and an interstitial were asked for, and failed
  EXPECT_EQ(w->Mediation().LoadRequests(sdk::MediationSdk::kUnitInterstitial), 1);
  EXPECT_EQ(w->Mediation().LoadRequests(sdk::MediationSdk::kUnitBanner), 1);
  std::vector<float> delays;
  for (int i = 0; i < static_cast<int>(40 / kStep); ++i) {
    w->Step();
    const float d = w->mediation->InterstitialRetryDelay();
    // Kept only when it differs from the last one, so the list shows each wait once however many
    // steps it lasts.
    if (delays.empty() || d != delays.back()) delays.push_back(d);
  }
  // Asked at 0, then 1, 3, 7, 15 and 31 s later: 1, 2, 4, 8, 16 and 32 s apart.
  EXPECT_EQ(delays, (std::vector<float>{1, 2, 4, 8, 16, 32}));
  // One first request and five retries fit into the 40 seconds; the next would come at 31 + 32 =
  // 63 seconds.
  EXPECT_EQ(w->Mediation().LoadRequests(sdk::MediationSdk::kUnitInterstitial), 6);
  EXPECT_EQ(w->Mediation().LoadRequests(sdk::MediationSdk::kUnitBanner), 6);
}

TEST_F(AdManagerTest, ImpressionsWithoutANetworkAreDropped) {
  Start(sdk::AdFill::None);
  std::vector<std::string> relayed;
  engine::Subscription s = AdMediationManager::OnImpressionDataReady.Listen(
      [&](const sdk::ImpressionData& d) { relayed.push_back(d.adUnit); });
  sdk::ImpressionData empty;
  empty.adUnit = "nobody's";
  w->Mediation().onImpressionDataReady(empty);
  EXPECT_TRUE(relayed.empty());
  EXPECT_TRUE(sdk::AttributionSdk::Of(w->world).Tracked().empty());
  // Dropping stops the relay and the attribution record, but the data is still logged.
  EXPECT_TRUE(log.Contains("Impression data: adNetwork: , adUnit: nobody's"));

  sdk::ImpressionData paid;
  paid.adNetwork = "net";
  paid.adUnit = "INTERSTITIAL";
  paid.country = "PT";
  paid.placement = "show_full";
  paid.instanceName = "net_inter";
  paid.encryptedCPM = "ecpm";
  paid.revenue = 0.5;
  w->Mediation().onImpressionDataReady(paid);
  EXPECT_EQ(relayed, std::vector<std::string>{"INTERSTITIAL"});
  ASSERT_EQ(sdk::AttributionSdk::Of(w->world).Tracked().size(), 1u);
  // Compared as text, so key order counts too. instanceName goes out as ad_type and encryptedCPM
  // as ecpm_payload; time is 0.0 in a world that has not been stepped.
  EXPECT_EQ(sdk::AttributionSdk::Of(w->world).Tracked()[0].dump(),
            R"({"time":0.0,"monetizationNetwork":"net","mediationNetwork":"standin_mediation","revenue":0.5,)"
            R"("currency":"USD","additionalParameters":{"country":"PT","ad_unit":"INTERSTITIAL","ad_type":"net_inter",)"
            R"("placement":"show_full","ecpm_payload":"ecpm"}})");
}

// --- app-open ads ---

TEST_F(AdManagerTest, AppOpenFallsDownTheTiersAndStartsAgainAtTheFirst) {
  w.emplace(sdk::AdFill::Fill);
  w->AppOpen().SetUnitFill("tier-1", sdk::AdFill::Fail);
  w->AppOpen().SetUnitFill("tier-2", sdk::AdFill::Fail);
  w->MakeAds().Init();
  w->StepSeconds(4);
  EXPECT_EQ(w->AppOpen().Requests(), (std::vector<std::string>{"tier-1", "tier-2", "tier-3"}));
  // The index is back at 1 though tier-3 filled, so the request after closing begins with tier-1.
  EXPECT_EQ(w->appOpen->TierIndex(), 1);
  // The first ad after launch is shown at once.
  sdk::StandInAdView* ad = w->AppOpen().ShowingAd();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(w->appOpen->IsShowingAd());
  // Coming back to the foreground meanwhile shows nothing new.
  w->appOpen->OnAppStateChanged(AppOpenAdManager::AppState::Foreground);
  w->Step(2);
  EXPECT_EQ(w->AppOpen().Requests().size(), 3u);
  w->StepSeconds(sdk::AppOpenSdk::kLength);
  ASSERT_TRUE(ad->Close());
  w->Step(2);
  EXPECT_FALSE(w->appOpen->IsShowingAd());
  EXPECT_EQ(w->AppOpen().Requests().back(), "tier-1");
  // The next one waits for a foreground.
  w->StepSeconds(4);
  // Tiers 1 and 2 fail again and tier 3 fills within these 4 seconds; the ad is ready but held
  // back.
  EXPECT_EQ(w->AppOpen().ShowingAd(), nullptr);
  EXPECT_TRUE(w->appOpen->IsAdAvailable());
  w->appOpen->OnAppStateChanged(AppOpenAdManager::AppState::Foreground);
  w->Step(2);
  EXPECT_NE(w->AppOpen().ShowingAd(), nullptr);
}

TEST_F(AdManagerTest, AppOpenStopsAfterTheThirdTierUntilTheNextForeground) {
  Start(sdk::AdFill::Fail);
  w->StepSeconds(6);
  EXPECT_EQ(w->AppOpen().Requests(), (std::vector<std::string>{"tier-1", "tier-2", "tier-3"}));
  // A fully failed round leaves no request under way and the index at 1; the foreground call below
  // then runs all three tiers again, 3 + 3 = 6 requests.
  EXPECT_FALSE(w->appOpen->IsRequesting());
  EXPECT_EQ(w->appOpen->TierIndex(), 1);
  w->appOpen->OnAppStateChanged(AppOpenAdManager::AppState::Foreground);
  w->StepSeconds(6);
  EXPECT_EQ(w->AppOpen().Requests().size(), 6u);
}

}  // namespace
