#pragma once
// AdManager: the game's one entry point to ads. Game code asks whether an ad is loaded and to
// show one for a placement; a rewarded video pays out through the callback it was shown with.
// The consent popup starts it; the boot waits until it has.
#include <exception>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/common/Singleton.h"
#include "services/ads/IMediationManager.h"

class AppOpenAdManager;

class AdManager : public KeloExtension::Singleton<AdManager> {
 public:
  using Callback = std::function<void()>;
  using RewardCallback = std::function<void(int)>;

  void VisitFields(engine::FieldVisitor& v) override;

  // Called once, by the consent popup.
  void Init();
  bool IsInited() const { return isInited; }

  bool ShowInterstitialAd(const std::string& placement);
  // False, and the callback never runs, when no video is loaded.
  bool ShowRewardedAd(const std::string& placement, RewardCallback onRewarded);
  bool ShowAd(const std::string& placement, AdsType id);
  bool ShowAd(const std::string& placement, AdsType id, Callback onOpened, Callback onClosed, Callback onAdClicked,
              RewardCallback onGetReward);
  void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onAdClicked,
                                    RewardCallback onGetReward);
  bool ShowBanner(int bannerId = 0);
  bool HideBanner(int bannerId = 0);
  void SwitchMREC();
  void SwitchBanner();
  bool IsLoadedInter();
  bool IsLoadedRV();

  // The adapter pays a rewarded video out through this.
  const RewardCallback& onGetReward() const { return onGetReward_; }
  IMediationManager* mediation() const { return mediation_; }

  // Every show request: ad kind ("interstitial" or "rewarded"), placement, whether one was loaded.
  static inline engine::Event<const std::string&, const std::string&, bool> OnCallShowAds;

  engine::Ref<AppOpenAdManager> aoaManager;

 protected:
  void OnDestroy() override;

 private:
  // Runs a banner call; an error is logged and reads as failure.
  bool Guarded(const char* what, const std::function<bool()>& call);
  IMediationManager* mediation_ = nullptr;
  Callback onOpening_, onClosed_, onAdClicked_;
  RewardCallback onGetReward_;
  bool isInited = false;
};
