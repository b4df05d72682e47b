// The ads test scene, run as the command line runs it: its buttons show the ads and its labels
// follow what is loaded.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ads/AdManager.h"
#include "services/ads/HomeScene.h"
#include "services/sdk/AppOpenSdk.h"
#include "services/sdk/MediationSdk.h"
#include "tests/services/GameOnProfile.h"

namespace {

// Starts the game directly in the ads test scene with a chosen supply of ads, presses the buttons
// of HomeScene and reads back its labels, the mediation state and the log. Consent is stored
// before the launch, so the boot does not stop at the question. The first test depends on order:
// the app-open ad is closed before the interstitial and rewarded ads are tried, and the waits
// follow the lengths of the ads.
class AdsTestScene : public servicestest::GameOnProfile {
 protected:
  void Start(sdk::AdFill ads) {
    AnswerConsentBeforehand();
    Launch([ads](app::Options& o) {
      o.scene = "AdsTest";
      o.ads = ads;
    });
  }
  // A missing label gives a marker text, so the comparison fails with a message instead of
  // dereferencing null.
  std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

  engine::LogCapture log;
};

TEST_F(AdsTestScene, WithAdsEveryButtonShowsOne) {
  Start(sdk::AdFill::Fill);
  StepSeconds(sdk::AppOpenSdk::kLoadTime + sdk::AppOpenSdk::kLength + 0.5f);
  // The app-open ad of the launch comes first; it is closed once it has run.
  sdk::StandInAdView* appOpen = sdk::AppOpenSdk::Of(game->world()).ShowingAd();
  ASSERT_NE(appOpen, nullptr);
  ASSERT_TRUE(appOpen->Close());
  HomeScene* home = HomeScene::Ins();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Label(home->txtInterstitialState), "Ad Ready To Show");
  EXPECT_EQ(Label(home->txtRewardedState), "Ad Ready To Show");

  home->btnInterstitial->Press();
  EXPECT_EQ(Label(home->txtInterstitial), "Showing");
  sdk::MediationSdk& mediation = sdk::MediationSdk::Of(game->world());
  ASSERT_NE(mediation.ShowingAd(), nullptr);
  StepSeconds(sdk::MediationSdk::kInterstitialLength);
  ASSERT_TRUE(mediation.ShowingAd()->Close());
  StepSeconds(0.1f);
  // The closed ad is used up, so the label stays on loading until the next one has arrived.
  EXPECT_EQ(Label(home->txtInterstitialState), "Loading...");

  home->btnRewarded->Press();
  StepSeconds(sdk::MediationSdk::kRewardedLength + 0.2f);
  EXPECT_TRUE(log.Contains("Reward Success"));
  EXPECT_TRUE(home->rewardSuccess->ActiveSelf());
  // The success sign takes itself down after its time; nothing presses or closes it.
  StepSeconds(HomeScene::SuccessShowTime + 0.1f);
  EXPECT_FALSE(home->rewardSuccess->ActiveSelf());

  EXPECT_EQ(Label(home->txtBanner), "Hide Banner");
  EXPECT_TRUE(mediation.IsBannerShown());
  home->btnBanner->Press();
  EXPECT_EQ(Label(home->txtBanner), "Show Banner");
  EXPECT_FALSE(mediation.IsBannerShown());
  home->btnBanner->Press();
  EXPECT_TRUE(mediation.IsBannerShown());
  home->btnSwitchBanner->Press();
  // The label names the kind the next press would bring, not the one just chosen.
  EXPECT_EQ(Label(home->txtSwitchBanner), "Switch BANNER");
  StepSeconds(2);
  EXPECT_EQ(mediation.LoadedBannerSize(), sdk::BannerSize::MediumRectangle);
  home->btnSwitchBanner->Press();
  EXPECT_EQ(Label(home->txtSwitchBanner), "Switch MREC");
}

TEST_F(AdsTestScene, WithoutAdsTheButtonsSayNotReady) {
  Start(sdk::AdFill::None);
  StepSeconds(6);
  HomeScene* home = HomeScene::Ins();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Label(home->txtInterstitialState), "Loading...");
  home->btnInterstitial->Press();
  EXPECT_EQ(Label(home->txtInterstitial), "Ad not Ready");
  home->btnRewarded->Press();
  // Leaves time for a reward that must not come.
  StepSeconds(8);
  EXPECT_FALSE(log.Contains("Reward Success"));
  // The loading bar filled over its time once the ads had started, then went.
  EXPECT_FALSE(LoadingManager::Ins()->canvas->ActiveSelf());
  EXPECT_FLOAT_EQ(LoadingManager::Ins()->loadingBar->fillAmount(), 1.0f);
}

}  // namespace
