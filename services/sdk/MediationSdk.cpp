/*
 * Plays the part of an ad SDK for interstitials, rewarded videos and a banner, with a queue of
 * delayed calls that OnUpdate runs. A load sets a ready flag and fires an event when its answer
 * comes, and a show call checks that flag and plays an overlay. Interstitials and rewarded videos
 * share one full-screen view, and showing_ tells which of them holds it until it closes. Rewarded
 * videos load by themselves after Init and after each close, while interstitials and banners wait
 * for a load call.
 */
#include "services/sdk/MediationSdk.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "services/sdk/StandInScreen.h"

namespace sdk {

namespace {
const engine::LogChannel kLog("[StandInMediation]");
const AdError kLoadFailed{510, "Load failed: the stand-in network is set to fail"};
const AdError kNothingToShow{509, "Show failed: no ad is loaded"};
}  // namespace

std::string ImpressionData::ToString() const {
  // Six decimals keep small amounts visible: a banner's 0.0008 is written as 0.000800.
  char revenueText[32];
  std::snprintf(revenueText, sizeof revenueText, "%.6f", revenue);
  return "adNetwork: " + adNetwork + ", adUnit: " + adUnit + ", country: " + country + ", placement: " + placement +
         ", instanceName: " + instanceName + ", revenue: " + revenueText + ", encryptedCPM: " + encryptedCPM;
}

MediationSdk::MediationSdk(engine::World& world) : world_(world), calls_(world) {
  world_.SetService<MediationSdk>(this);
  world_.AddSystem(this);
}

MediationSdk::~MediationSdk() {
  world_.RemoveSystem(this);
  // Another instance may have taken the service slot meanwhile, so it is cleared only while it
  // still points here.
  if (world_.GetService<MediationSdk>() == this) world_.SetService<MediationSdk>(nullptr);
}

MediationSdk& MediationSdk::Of(engine::World& world) {
  if (auto* s = world.GetService<MediationSdk>()) return *s;
  return world.Emplace<MediationSdk>(world);
}

void MediationSdk::OnUpdate() { calls_.RunDue(); }

void MediationSdk::Answer(float delay, bool failure, std::function<void()> call) {
  if (failure && failuresAtOnce_) call();
  else calls_.Post(delay, std::move(call));
}

int MediationSdk::LoadRequests(const std::string& adUnit) const {
  for (const auto& [unit, n] : loadRequests_)
    if (unit == adUnit) return n;
  return 0;
}

void MediationSdk::CountLoad(const std::string& adUnit) {
  for (auto& [unit, n] : loadRequests_)
    if (unit == adUnit) {
      ++n;
      return;
    }
  loadRequests_.emplace_back(adUnit, 1);
}

void MediationSdk::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  // Only the first call counts; the key and units of a later one are ignored.
  if (initRequested_) return;
  initRequested_ = true;
  appKey_ = appKey;
  adUnits_ = adUnits;
  // The SDK comes up whatever the fill: only its ads depend on the network.
  calls_.Post(0, [this] {
    initialized_ = true;
    onInitCompleted();
    // This runs after onInitCompleted, so a fill that a listener sets there already applies to the
    // first video.
    if (std::find(adUnits_.begin(), adUnits_.end(), kUnitRewardedVideo) != adUnits_.end()) LoadRewardedByItself(0);
  });
}

void MediationSdk::ValidateIntegration() {
  kLog.Info(std::string("integration: stand-in SDK, ") + AdFillName(fill_) + ", consent " +
            (consentGiven_ ? (consent_ ? "given" : "refused") : "not asked"));
}

// --- banner ---

void MediationSdk::LoadBanner(BannerSize size, bool, BannerPosition) {
  CountLoad(kUnitBanner);
  bannerSize_ = size;
  // A queued answer is dropped once a newer load or a destroy has raised the generation. Two quick
  // loads that fill take generations 1 and 2, and only the second reports.
  const int generation = ++bannerGeneration_;
  if (fill_ == AdFill::None) return;
  const bool fails = fill_ == AdFill::Fail;
  Answer(kLoadTime, fails, [this, generation, fails] {
    if (generation != bannerGeneration_) return;  // destroyed meanwhile
    if (fails) {
      onBannerLoadFailed(kLoadFailed);
      return;
    }
    bannerLoaded_ = true;
    onBannerLoaded();
  });
}

void MediationSdk::DisplayBanner() {
  if (!bannerLoaded_) return;
  if (!banner_) banner_ = MakeAdView(world_, kBannerTemplate);
  if (!banner_) return;
  // A medium rectangle stands taller than the strip.
  if (engine::RectTransform* rect = banner_->frame.Get()) {
    engine::Vector2 size = rect->SizeDelta();
    size.y = bannerSize_ == BannerSize::MediumRectangle ? 500.0f : 150.0f;
    rect->SetSizeDelta(size);
  }
  // Only the first display since the last DestroyBanner pays an impression. HideBanner leaves
  // bannerDisplayed_ set, so hiding and showing again adds none.
  const bool first = !bannerDisplayed_;
  bannerDisplayed_ = true;
  // With a length of 0 the view never ends by itself and leaves its countdown text alone.
  banner_->Play(0, 0);
  if (first) {
    const int generation = bannerGeneration_;
    calls_.Post(0, [this, generation] {
      if (generation == bannerGeneration_ && bannerDisplayed_) Impression(kUnitBanner, "", 0.0008);
    });
  }
}

void MediationSdk::HideBanner() {
  if (banner_) banner_->Stop();
}

void MediationSdk::DestroyBanner() {
  // Raising the generation cancels both a load answer and an impression that are still queued.
  ++bannerGeneration_;
  bannerLoaded_ = false;
  bannerDisplayed_ = false;
  if (banner_) banner_->Stop();
}

bool MediationSdk::IsBannerShown() const { return banner_ && banner_->IsPlaying(); }

// --- interstitial ---

void MediationSdk::LoadInterstitial() {
  // Counted before the checks, so LoadRequests includes calls that start no load.
  CountLoad(kUnitInterstitial);
  if (interstitialReady_ || interstitialLoading_ || fill_ == AdFill::None) return;
  // Must be set before Answer, which may run a failure at once and clear it. Set afterwards, it
  // would stay true and block every later load.
  interstitialLoading_ = true;
  const bool fails = fill_ == AdFill::Fail;
  Answer(kLoadTime, fails, [this, fails] {
    interstitialLoading_ = false;
    if (fails) {
      onInterstitialLoadFailed(kLoadFailed);
      return;
    }
    interstitialReady_ = true;
    onInterstitialReady();
  });
}

// Makes the shared view when there is none and subscribes to it at that moment, so its listeners
// must tell from showing_ which kind of ad is playing. Returns null when no view can be made.
StandInAdView* MediationSdk::FullScreenView() {
  if (!fullScreen_) {
    fullScreen_ = MakeAdView(world_, kFullScreenAdTemplate);
    if (fullScreen_) {
      fullScreenEnded_ = fullScreen_->onEnded.Listen([this] {
        // Only a rewarded video that ran its full length pays out. One closed after 3 of its 6
        // seconds reports onRewardedClosed and no reward.
        if (showing_ != Showing::Rewarded) return;
        calls_.Post(0, [this, placement = showingPlacement_] {
          onRewardedEnded();
          onRewardedRewarded(RewardPlacement{placement, "reward", 1});
        });
      });
      fullScreenClosed_ = fullScreen_->onClosed.Listen([this](bool ended) { OnFullScreenClosed(ended); });
    }
  }
  return fullScreen_.Get();
}

StandInAdView* MediationSdk::ShowingAd() const {
  return showing_ != Showing::Nothing && fullScreen_ && fullScreen_->IsPlaying() ? fullScreen_.Get() : nullptr;
}

void MediationSdk::ShowInterstitial(const std::string& placement) {
  // An ad already on screen also refuses the call, with the same error as when nothing is loaded.
  if (!interstitialReady_ || showing_ != Showing::Nothing) {
    Answer(0, true, [this] { onInterstitialShowFailed(kNothingToShow); });
    return;
  }
  // Used up at once and not reloaded here: the next interstitial needs another LoadInterstitial.
  interstitialReady_ = false;
  showing_ = Showing::Interstitial;
  showingPlacement_ = placement;
  if (StandInAdView* view = FullScreenView()) view->Play(kInterstitialLength, kInterstitialClosableAfter);
  calls_.Post(0, [this, placement] {
    onInterstitialOpened();
    onInterstitialShowSucceeded();
    Impression(kUnitInterstitial, placement, 0.012);
  });
}

// --- rewarded video ---

void MediationSdk::LoadRewardedByItself(float delay) {
  if (rewardedLoading_ || rewardedAvailable_ || fill_ == AdFill::None) return;
  rewardedLoading_ = true;
  CountLoad(kUnitRewardedVideo);
  const bool fails = fill_ == AdFill::Fail;
  // Posted directly even when failures come at once: each failure starts the next load, so
  // immediate answers would recurse without end. A retry answers 11 seconds after the failure, 10
  // of waiting and 1 of loading.
  calls_.Post(delay + kLoadTime, [this, fails] {
    // Cleared first, or the retry below would return at its own check.
    rewardedLoading_ = false;
    if (fails) {
      onRewardedLoadFailed(kLoadFailed);
      LoadRewardedByItself(kRewardedReloadAfterFailure);  // the SDK keeps trying on its own, gently
      return;
    }
    rewardedAvailable_ = true;
    onRewardedAvailabilityChanged(true);
  });
}

void MediationSdk::ShowRewardedVideo(const std::string& placement) {
  if (!rewardedAvailable_ || showing_ != Showing::Nothing) {
    Answer(0, true, [this] { onRewardedShowFailed(kNothingToShow); });
    return;
  }
  // As with a vendor's SDK, the video counts as available until it has opened.
  showing_ = Showing::Rewarded;
  showingPlacement_ = placement;
  if (StandInAdView* view = FullScreenView()) view->Play(kRewardedLength, kRewardedClosableAfter);
  calls_.Post(0, [this, placement] {
    rewardedAvailable_ = false;
    onRewardedAvailabilityChanged(false);
    onRewardedOpened();
    onRewardedStarted();
    Impression(kUnitRewardedVideo, placement, 0.025);
  });
}

void MediationSdk::OnFullScreenClosed(bool) {
  // Read before the reset, because the queued call must still know which ad was closed.
  const Showing was = showing_;
  showing_ = Showing::Nothing;
  calls_.Post(0, [this, was] {
    if (was == Showing::Interstitial) {
      onInterstitialClosed();
    } else if (was == Showing::Rewarded) {
      onRewardedClosed();
      LoadRewardedByItself(0);
    }
  });
}

void MediationSdk::Impression(const std::string& adUnit, const std::string& placement, double revenue) {
  ImpressionData d;
  d.adNetwork = kNetwork;
  d.adUnit = adUnit;
  d.country = "ZZ";
  d.placement = placement;
  d.instanceName = std::string(kNetwork) + "_" + adUnit;
  d.encryptedCPM = "standin-ecpm";
  d.revenue = revenue;
  onImpressionDataReady(d);
}

}  // namespace sdk
