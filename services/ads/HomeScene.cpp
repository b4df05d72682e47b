/*
 * Drives a screen for trying the ads by hand and the loading bar in front of it. Clicks call into
 * AdManager, while Update polls it to refresh the readiness texts and hides the reward notice when
 * its time is up. LoadingManager waits until AdManager reports that it has started, fills the bar
 * and then hides its canvas. The two components share no state beyond AdManager, which they look
 * up at each use.
 */
#include "services/ads/HomeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(HomeScene);
ENGINE_COMPONENT(LoadingManager);

void HomeScene::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "btnInterstitial", btnInterstitial);
  engine::Field(v, "btnRewarded", btnRewarded);
  engine::Field(v, "btnBanner", btnBanner);
  engine::Field(v, "btnSwitchBanner", btnSwitchBanner);
  engine::Field(v, "txtInterstitial", txtInterstitial);
  engine::Field(v, "txtBanner", txtBanner);
  engine::Field(v, "txtSwitchBanner", txtSwitchBanner);
  engine::Field(v, "txtInterstitialState", txtInterstitialState);
  engine::Field(v, "txtRewardedState", txtRewardedState);
  engine::Field(v, "rewardSuccess", rewardSuccess);
}

void HomeScene::SetUp() {
  if (btnInterstitial) clicks_ += btnInterstitial->onClick.Listen([this] { OnClickShowInterstitial(); });
  if (btnRewarded) clicks_ += btnRewarded->onClick.Listen([this] { OnClickShowRewarded(); });
  if (btnBanner) clicks_ += btnBanner->onClick.Listen([this] { OnClickBanner(); });
  if (btnSwitchBanner) clicks_ += btnSwitchBanner->onClick.Listen([this] { OnClickSwitchBanner(); });
  // The labels name what the next click will do, so they must match the starting values:
  // bannerShowing_ true and isMrec_ false.
  if (txtBanner) txtBanner->SetText("Hide Banner");
  if (txtSwitchBanner) txtSwitchBanner->SetText("Switch MREC");
  if (rewardSuccess) rewardSuccess->SetActive(false);
}

void HomeScene::OnClickShowInterstitial() {
  AdManager* ads = AdManager::Ins();
  const bool shown = ads && ads->ShowInterstitialAd("Click Show Interstitial");
  if (txtInterstitial) txtInterstitial->SetText(shown ? "Showing" : "Ad not Ready");
}

void HomeScene::OnClickShowRewarded() {
  AdManager* ads = AdManager::Ins();
  if (!ads) return;
  // The reward may arrive after this screen is gone. The Ref detects that, and the log line above
  // the check is still written.
  engine::Ref<HomeScene> self = this;
  ads->ShowRewardedAd("Click Show Rewarded", [self](int) {
    engine::Log::Info("Reward Success");
    if (!self) return;
    // Stores an end time for Update to compare with. A reward at 10.0 hides the notice on the
    // first frame from 10.7 on, and another reward in between moves the end later. Unscaled time
    // keeps a changed time scale from stretching it.
    self->successUntil_ = self->world().time.unscaledTime + SuccessShowTime;
    if (self->rewardSuccess) self->rewardSuccess->SetActive(true);
  });
}

void HomeScene::OnClickBanner() {
  AdManager* ads = AdManager::Ins();
  if (!ads) return;
  // Records what was asked for, not whether a banner is on screen. As it starts true, the first
  // click hides.
  bannerShowing_ = !bannerShowing_;
  if (bannerShowing_) ads->ShowBanner();
  else ads->HideBanner();
  if (txtBanner) txtBanner->SetText(bannerShowing_ ? "Hide Banner" : "Show Banner");
}

void HomeScene::OnClickSwitchBanner() {
  AdManager* ads = AdManager::Ins();
  if (!ads) return;
  isMrec_ = !isMrec_;
  if (isMrec_) ads->SwitchMREC();
  else ads->SwitchBanner();
  if (txtSwitchBanner) txtSwitchBanner->SetText(isMrec_ ? "Switch BANNER" : "Switch MREC");
}

void HomeScene::Update() {
  // A negative value means no notice is waiting; setting it back to -1 makes the hiding happen
  // once.
  if (successUntil_ >= 0 && world().time.unscaledTime >= successUntil_) {
    successUntil_ = -1;
    if (rewardSuccess) rewardSuccess->SetActive(false);
  }
  AdManager* ads = AdManager::Ins();
  // Until the ads have started, the state texts keep whatever they held.
  if (!ads || !ads->IsInited()) return;
  if (txtInterstitialState) txtInterstitialState->SetText(ads->IsLoadedInter() ? "Ad Ready To Show" : "Loading...");
  if (txtRewardedState) txtRewardedState->SetText(ads->IsLoadedRV() ? "Ad Ready To Show" : "Loading...");
}

void LoadingManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "loadingBar", loadingBar);
  engine::Field(v, "canvas", canvas);
  engine::Field(v, "timeLoading", timeLoading);
}

void LoadingManager::Start() { engine::StartRoutine(this, IELoading()); }

engine::Routine LoadingManager::IELoading() {
  // AdManager may not exist yet, so its presence is tested again on each check, before IsInited.
  co_await engine::Until{[] { return AdManager::Ins() && AdManager::Ins()->IsInited(); }};
  if (loadingBar) {
    loadingBar->SetFillAmount(0);
    engine::Tweens::Fill(loadingBar.Get(), 1.0f, timeLoading).SetEase(engine::Ease::Linear);
  }
  // Runs alongside the fill for the same length of time. It also applies when there is no bar, so
  // the canvas still stays up for timeLoading, 5 seconds by default.
  co_await engine::Seconds{timeLoading};
  if (canvas) canvas->SetActive(false);
}
