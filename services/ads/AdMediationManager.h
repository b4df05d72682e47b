#pragma once
// AdMediationManager: the thin adapter between the ad manager and the mediation SDK. It loads,
// shows and reloads the ads and relays the SDK's callbacks. A failed load is tried again on a
// later frame, each time after a longer wait, so that an SDK that keeps failing is not hammered.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "services/ads/IMediationManager.h"
#include "services/sdk/MediationSdk.h"

class AdMediationManager final : public engine::Component, public IMediationManager {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void Init() override;
  bool IsLoadInterstitialAd() override;
  void LoadInterstitialAd() override;
  void ShowInterstitialAd(const std::string& placement) override;
  bool IsLoadRewardedAd() override;
  void ShowRewardedAd(const std::string& placement) override;
  void HideBanner() override;
  bool ShowBanner() override;
  void SwitchMREC() override;
  void SwitchBANNER() override;

  void LoadBanner();
  void RetryLoadBannerAds();
  bool BannerAdsAvailable() const { return bannerAdsAvailable; }
  // The wait before the next retry of each kind (seconds); 0 when none is due.
  float InterstitialRetryDelay() const { return interstitialRetry_.delay; }
  float BannerRetryDelay() const { return bannerRetry_.delay; }

  static inline engine::Event<> OnInterPassed;
  static inline engine::Event<> OnRewardedPassed;
  static inline engine::Event<const sdk::ImpressionData&> OnImpressionDataReady;

  static constexpr float kFirstRetryDelay = 1.0f, kLongestRetryDelay = 64.0f;

  std::string appKey;
  bool autoShowBanner = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // One kind's retries: posted, never re-entered; the wait doubles up to its cap.
  struct Retry {
    float delay = 0;
    bool pending = false;
  };
  void ScheduleRetry(Retry& retry, void (AdMediationManager::*load)());
  engine::Routine IERetry(Retry* retry, void (AdMediationManager::*load)(), float wait);
  void RetryInterstitial();
  void OnImpression(const sdk::ImpressionData& data);
  void GetReward();
  sdk::MediationSdk& Sdk();

  bool bannerAdsAvailable = false;
  bool bannerLoading_ = false;
  Retry interstitialRetry_, bannerRetry_;
  engine::SubscriptionSet sdkEvents_;  // while enabled
  engine::SubscriptionSet handlers_, appEvents_;  // from Init on
};
