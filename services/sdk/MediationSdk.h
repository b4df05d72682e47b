#pragma once
// MediationSdk: our stand-in for an ad-mediation SDK with its interstitials, rewarded videos,
// banners and impression records. It speaks only its own interface, answers on later frames,
// and shows its ads as overlays a player sees. How it fills is a setting (AdFill).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "services/sdk/AdFill.h"
#include "services/sdk/LaterCalls.h"
#include "services/sdk/StandInAdView.h"

namespace sdk {

// One paid impression, as the SDK reports it.
struct ImpressionData {
  std::string adNetwork;
  std::string adUnit;
  std::string country;
  std::string placement;
  std::string instanceName;
  std::string encryptedCPM;
  double revenue = 0;
  std::string ToString() const;  // the full text form
};

// The placement a rewarded video paid out for.
struct RewardPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

enum class BannerSize { Smart, MediumRectangle };
enum class BannerPosition { Bottom };

class MediationSdk final : public engine::System {
 public:
  static constexpr const char* kName = "StandInMediation";
  static constexpr const char* kNetwork = "standin_network";
  static constexpr const char* kUnitRewardedVideo = "REWARDED_VIDEO";
  static constexpr const char* kUnitInterstitial = "INTERSTITIAL";
  static constexpr const char* kUnitBanner = "BANNER";
  // How the stand-in paces itself (real seconds).
  static constexpr float kLoadTime = 1.0f;
  static constexpr float kInterstitialLength = 5.0f, kInterstitialClosableAfter = 3.0f;
  static constexpr float kRewardedLength = 6.0f, kRewardedClosableAfter = 2.0f;
  static constexpr float kRewardedReloadAfterFailure = 10.0f;

  explicit MediationSdk(engine::World& world);
  ~MediationSdk() override;
  MediationSdk(const MediationSdk&) = delete;
  MediationSdk& operator=(const MediationSdk&) = delete;
  static MediationSdk& Of(engine::World& world);  // made on first use, filling

  void SetFill(AdFill fill) { fill_ = fill; }
  AdFill Fill() const { return fill_; }
  // Some SDKs report a failure inside the call that caused it; the stand-in can too.
  void SetFailuresAtOnce(bool on) { failuresAtOnce_ = on; }

  // --- the SDK's surface ---
  void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
  bool IsInitialized() const { return initialized_; }
  void SetConsent(bool consent) { consent_ = consent, consentGiven_ = true; }
  void ShouldTrackNetworkState(bool on) { trackNetwork_ = on; }
  void SetClientSideCallbacks(bool on) { clientSideCallbacks_ = on; }
  void SetAdaptersDebug(bool on) { adaptersDebug_ = on; }
  void ValidateIntegration();
  void OnApplicationPause(bool paused) { paused_ = paused; }

  void LoadBanner(BannerSize size, bool adaptive, BannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement);

  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  void ShowRewardedVideo(const std::string& placement);

  engine::Event<> onInitCompleted;
  engine::Event<const ImpressionData&> onImpressionDataReady;
  engine::Event<> onBannerLoaded, onBannerClicked, onBannerScreenPresented, onBannerScreenDismissed,
      onBannerLeftApplication;
  engine::Event<const AdError&> onBannerLoadFailed;
  engine::Event<> onInterstitialReady, onInterstitialOpened, onInterstitialShowSucceeded, onInterstitialClicked,
      onInterstitialClosed;
  engine::Event<const AdError&> onInterstitialLoadFailed, onInterstitialShowFailed;
  engine::Event<> onRewardedOpened, onRewardedStarted, onRewardedEnded, onRewardedClosed, onRewardedClicked;
  engine::Event<const RewardPlacement&> onRewardedRewarded;
  engine::Event<bool> onRewardedAvailabilityChanged;
  engine::Event<const AdError&> onRewardedShowFailed, onRewardedLoadFailed;

  // --- what a test or the autopilot may look at ---
  bool ConsentGiven() const { return consentGiven_; }
  bool Consent() const { return consent_; }
  const std::string& AppKey() const { return appKey_; }
  // The full-screen ad on screen, or null.
  StandInAdView* ShowingAd() const;
  bool IsBannerShown() const;
  BannerSize LoadedBannerSize() const { return bannerSize_; }
  int LoadRequests(const std::string& adUnit) const;
  size_t PendingCalls() const { return calls_.Pending(); }

  int Order() const override { return 150; }  // between the routines and the tweens
  void OnUpdate() override;

 private:
  enum class Showing { Nothing, Interstitial, Rewarded };
  // Posts `call` to a later frame, or runs it now for a failure when failures come at once.
  void Answer(float delay, bool failure, std::function<void()> call);
  void LoadRewardedByItself(float delay);
  void CountLoad(const std::string& adUnit);
  void Impression(const std::string& adUnit, const std::string& placement, double revenue);
  void OnFullScreenClosed(bool ended);
  StandInAdView* FullScreenView();

  engine::World& world_;
  LaterCalls calls_;
  AdFill fill_ = AdFill::Fill;
  bool failuresAtOnce_ = false;
  bool initialized_ = false, initRequested_ = false;
  bool consent_ = false, consentGiven_ = false;
  bool trackNetwork_ = false, clientSideCallbacks_ = false, adaptersDebug_ = true, paused_ = false;
  std::string appKey_;
  std::vector<std::string> adUnits_;
  std::vector<std::pair<std::string, int>> loadRequests_;
  bool interstitialLoading_ = false, interstitialReady_ = false;
  bool rewardedLoading_ = false, rewardedAvailable_ = false;
  bool bannerLoaded_ = false, bannerDisplayed_ = false;
  int bannerGeneration_ = 0;
  BannerSize bannerSize_ = BannerSize::Smart;
  Showing showing_ = Showing::Nothing;
  std::string showingPlacement_;
  engine::Ref<StandInAdView> fullScreen_, banner_;
  engine::Subscription fullScreenEnded_, fullScreenClosed_;
};

}  // namespace sdk
