/*
 * Sets the contract through which ads are loaded, queried and shown, so that the caller need not
 * know the concrete adapter.
 */
#pragma once
// IMediationManager: what the ad manager needs from the mediation adapter behind it.
#include <string>

enum class AdsType { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3 };

class IMediationManager {
 public:
  virtual ~IMediationManager() = default;
  virtual void Init() = 0;
  virtual bool IsLoadInterstitialAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void ShowInterstitialAd(const std::string& placement) = 0;
  virtual bool IsLoadRewardedAd() = 0;
  virtual void ShowRewardedAd(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  // False means this call displayed nothing; a banner may still appear once a load finishes.
  virtual bool ShowBanner() = 0;
  virtual void SwitchMREC() = 0;
  virtual void SwitchBANNER() = 0;
};
