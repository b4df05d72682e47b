/*
 * Connects the mediation SDK to the ad manager's interface and keeps banners and interstitials
 * loaded. Init starts the SDK and subscribes to its ad events; the completion event, listened for
 * in OnEnable, starts the first loads. A failed load goes to ScheduleRetry, a success resets the
 * wait of its kind, and a closed interstitial triggers the next load. A rewarded video ends in
 * GetReward, which takes the callback stored in AdManager. Impressions are relayed to listeners
 * and to the revenue analytics.
 */
#include "services/ads/AdMediationManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/routine/RoutineSystem.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/consent/AdConsentSetting.h"
#include "services/sdk/AdQualitySdk.h"

ENGINE_COMPONENT(AdMediationManager);

namespace {
const engine::LogChannel kLog("[AdMediation]");

std::string Described(const char* event, const sdk::AdError& e) {
  return std::string(event) + " (code " + std::to_string(e.code) + ": " + e.description + ")";
}
}  // namespace

void AdMediationManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "appKey", appKey);
  engine::Field(v, "autoShowBanner", autoShowBanner);
}

sdk::MediationSdk& AdMediationManager::Sdk() { return sdk::MediationSdk::Of(world()); }

void AdMediationManager::OnEnable() {
  sdk::MediationSdk& s = Sdk();
  // The first loads hang on this event instead of following the SDK's Init call directly, because
  // initialisation completes later.
  sdkEvents_ += s.onInitCompleted.Listen([this] {
    kLog.Info("SDK initialisation completed");
    Sdk().ValidateIntegration();
    LoadBanner();
    LoadInterstitialAd();
  });
  sdkEvents_ += s.onImpressionDataReady.Listen([this](const sdk::ImpressionData& d) { OnImpression(d); });
}

void AdMediationManager::OnDisable() {
  // A flag left set would block ScheduleRetry after the component is enabled again, since no
  // routine would remain to clear it.
  interstitialRetry_.pending = bannerRetry_.pending = false;  // their routines end with us
  sdkEvents_.Clear();
}

void AdMediationManager::Init() {
  sdk::MediationSdk& s = Sdk();
  s.Init(appKey, {sdk::MediationSdk::kUnitRewardedVideo, sdk::MediationSdk::kUnitInterstitial,
                  sdk::MediationSdk::kUnitBanner});
  s.ShouldTrackNetworkState(true);
  s.SetClientSideCallbacks(true);
  s.SetAdaptersDebug(false);
  if (AdConsentSetting::IsShowGDPR()) s.SetConsent(AdConsentSetting::UserConsent());

  // Without this, a repeated Init would leave the old handlers beside the new ones, and one
  // rewarded video would pay out twice.
  handlers_.Clear();
  // Banner.
  handlers_ += s.onBannerLoaded.Listen([this] {
    kLog.Info("Banner loaded");
    bannerLoading_ = false;
    // Must be true before ShowBanner runs, which displays the banner only when this is set.
    bannerAdsAvailable = true;
    bannerRetry_.delay = 0;
    ShowBanner();
  });
  handlers_ += s.onBannerLoadFailed.Listen([this](const sdk::AdError& e) {
    kLog.Info(Described("Banner load failed", e));
    // Both flags have to be false by the time the retry fires, because RetryLoadBannerAds returns
    // early if either is set.
    bannerLoading_ = false;
    bannerAdsAvailable = false;
    ScheduleRetry(bannerRetry_, &AdMediationManager::RetryLoadBannerAds);
  });
  handlers_ += s.onBannerClicked.Listen([] { kLog.Info("Banner clicked"); });
  handlers_ += s.onBannerScreenPresented.Listen([] { kLog.Info("Banner screen presented"); });
  handlers_ += s.onBannerScreenDismissed.Listen([] { kLog.Info("Banner screen dismissed"); });
  handlers_ += s.onBannerLeftApplication.Listen([] { kLog.Info("Banner left the application"); });
  // Interstitial.
  handlers_ += s.onInterstitialReady.Listen([this] {
    kLog.Info("Interstitial ready");
    interstitialRetry_.delay = 0;
  });
  handlers_ += s.onInterstitialLoadFailed.Listen([this](const sdk::AdError& e) {
    kLog.Info(Described("Interstitial load failed", e));
    ScheduleRetry(interstitialRetry_, &AdMediationManager::RetryInterstitial);
  });
  handlers_ += s.onInterstitialOpened.Listen([] { kLog.Info("Interstitial opened"); });
  handlers_ += s.onInterstitialClicked.Listen([] { kLog.Info("Interstitial clicked"); });
  handlers_ += s.onInterstitialShowSucceeded.Listen([] {
    kLog.Info("Interstitial shown");
    OnInterPassed();
  });
  handlers_ += s.onInterstitialShowFailed.Listen([this](const sdk::AdError& e) {
    kLog.Info(Described("Interstitial show failed", e));
    // A failed show shares the pending flag with failed loads, so the two together queue a single
    // load.
    ScheduleRetry(interstitialRetry_, &AdMediationManager::RetryInterstitial);
  });
  handlers_ += s.onInterstitialClosed.Listen([this] {
    kLog.Info("Interstitial closed");
    // The interstitial just closed is used up; loading now gives the next one time to be ready
    // before it is asked for.
    LoadInterstitialAd();
  });
  // Rewarded video: the SDK reloads it by itself.
  handlers_ += s.onRewardedRewarded.Listen([this](const sdk::RewardPlacement& p) {
    kLog.Info("Rewarded video rewarded: " + p.placementName + " " + p.rewardName + " x" +
              std::to_string(p.rewardAmount));
    // Raised before the payout, so its listeners run ahead of the game's reward callback.
    OnRewardedPassed();
    GetReward();
  });
  handlers_ += s.onRewardedOpened.Listen([] { kLog.Info("Rewarded video opened"); });
  handlers_ += s.onRewardedStarted.Listen([] { kLog.Info("Rewarded video started"); });
  handlers_ += s.onRewardedEnded.Listen([] { kLog.Info("Rewarded video ended"); });
  handlers_ += s.onRewardedClosed.Listen([] { kLog.Info("Rewarded video closed"); });
  handlers_ += s.onRewardedAvailabilityChanged.Listen(
      [](bool available) { kLog.Info(std::string("Rewarded video available: ") + (available ? "yes" : "no")); });
  handlers_ += s.onRewardedShowFailed.Listen(
      [](const sdk::AdError& e) { kLog.Info(Described("Rewarded video show failed", e)); });
  handlers_ += s.onRewardedLoadFailed.Listen(
      [](const sdk::AdError& e) { kLog.Info(Described("Rewarded video load failed", e)); });

  if (auto* app = world().GetService<engine::Application>())
    appEvents_ += app->onPauseChanged.Listen([this](bool paused) {
      kLog.Info(std::string("App ") + (paused ? "paused" : "resumed"));
      Sdk().OnApplicationPause(paused);
    });
  sdk::AdQualitySdk::Of(world()).Initialize(appKey);
}

// --- retries ---

void AdMediationManager::ScheduleRetry(Retry& retry, void (AdMediationManager::*load)()) {
  // One retry of a kind at a time: a failure that arrives while one is queued neither adds a
  // routine nor lengthens the wait.
  if (retry.pending) return;
  // Failures in a row wait 1, 2, 4, 8, 16, 32 and then 64 seconds, where min(128, 64) holds it. A
  // successful load sets the delay to 0, so the next failure starts again at 1.
  retry.delay = retry.delay <= 0 ? kFirstRetryDelay : std::min(retry.delay * 2, kLongestRetryDelay);
  retry.pending = true;
  // The routine keeps the address of retry across its wait, so callers must pass a member such as
  // bannerRetry_, never a local.
  engine::StartRoutine(this, IERetry(&retry, load, retry.delay));
}

engine::Routine AdMediationManager::IERetry(Retry* retry, void (AdMediationManager::*load)(), float wait) {
  co_await engine::RealSeconds{wait};
  // Cleared before the load runs: RetryLoadBannerAds gives up while a retry is pending, and a load
  // that failed at once could not queue the next one.
  retry->pending = false;
  (this->*load)();
}

void AdMediationManager::RetryInterstitial() {
  kLog.Info("Interstitial load again");
  LoadInterstitialAd();
}

// --- banner ---

void AdMediationManager::LoadBanner() {
  kLog.Info("Start load Banner Ad...");
  bannerLoading_ = true;
  Sdk().LoadBanner(sdk::BannerSize::Smart, /*adaptive=*/true, sdk::BannerPosition::Bottom);
}

void AdMediationManager::RetryLoadBannerAds() {
  // Reached from the timer and from ShowBanner. Checking pending as well keeps repeated show calls
  // from cutting the wait short.
  if (bannerAdsAvailable || bannerLoading_ || bannerRetry_.pending) return;
  kLog.Info("Banner Ad Load Failed. Try again");
  LoadBanner();
}

bool AdMediationManager::ShowBanner() {
  if (bannerAdsAvailable) {
    Sdk().DisplayBanner();
    return true;
  }
  // With no banner at hand this only asks for a load. The banner appears later, when
  // onBannerLoaded calls ShowBanner again.
  RetryLoadBannerAds();
  return false;
}

void AdMediationManager::HideBanner() { Sdk().HideBanner(); }

void AdMediationManager::SwitchMREC() {
  sdk::MediationSdk& s = Sdk();
  s.DestroyBanner();
  bannerAdsAvailable = false;
  // Set by hand because this request bypasses LoadBanner; it keeps a ShowBanner call made
  // meanwhile from starting a second load.
  bannerLoading_ = true;
  s.LoadBanner(sdk::BannerSize::MediumRectangle, /*adaptive=*/false, sdk::BannerPosition::Bottom);
}

void AdMediationManager::SwitchBANNER() {
  Sdk().DestroyBanner();
  bannerAdsAvailable = false;
  LoadBanner();
}

// --- interstitial and rewarded ---

void AdMediationManager::LoadInterstitialAd() { Sdk().LoadInterstitial(); }
bool AdMediationManager::IsLoadInterstitialAd() { return Sdk().IsInterstitialReady(); }
void AdMediationManager::ShowInterstitialAd(const std::string& placement) { Sdk().ShowInterstitial(placement); }
bool AdMediationManager::IsLoadRewardedAd() { return Sdk().IsRewardedVideoAvailable(); }
void AdMediationManager::ShowRewardedAd(const std::string& placement) { Sdk().ShowRewardedVideo(placement); }

void AdMediationManager::GetReward() {
  AdManager* ads = AdManager::Ins();
  // The callback is read at payout time and receives 1, whatever amount the SDK reported; an empty
  // one is skipped.
  if (ads && ads->onGetReward()) ads->onGetReward()(1);
}

void AdMediationManager::OnImpression(const sdk::ImpressionData& data) {
  kLog.Info("Impression data: " + data.ToString());
  // An impression that names no network stops after the log line, so neither the listeners nor the
  // revenue analytics receive it.
  if (data.adNetwork.empty()) return;
  OnImpressionDataReady(data);
  AnalyticsRevenueAds::SendAdRevenue(data);
}
