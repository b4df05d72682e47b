/*
 * Routes ad requests to a mediation adapter found on the first child object. ShowInterstitialAd
 * and ShowRewardedAd ask whether an ad is loaded, announce the request with that answer, and only
 * then go on to ShowAd. Callbacks given with a show are kept as one shared set, from which the
 * adapter later fetches the reward callback. Banner calls go through Guarded, which turns a
 * missing adapter or an exception into a logged failure.
 */
#include "services/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "services/ads/AppOpenAdManager.h"

ENGINE_COMPONENT(AdManager);

namespace {
const engine::LogChannel kLog("[AdManager]");
}

void AdManager::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "aoaManager", aoaManager); }

void AdManager::OnDestroy() {
  mediation_ = nullptr;
  Singleton::OnDestroy();
}

void AdManager::Init() {
  if (isInited) return;
  if (aoaManager) aoaManager->Init();
  engine::Transform* t = transform();
  if (t->ChildCount() > 0) mediation_ = t->GetChild(0)->gameObject()->GetComponent<IMediationManager>();
  if (mediation_) mediation_->Init();
  else kLog.Error("no mediation adapter on the first child of " + gameObject()->Path() + ": no ads will load");
  // Set even when no adapter was found, so code that waits on IsInited still goes on; the loaded
  // queries then answer false.
  isInited = true;
}

bool AdManager::IsLoadedInter() { return mediation_ && mediation_->IsLoadInterstitialAd(); }
bool AdManager::IsLoadedRV() { return mediation_ && mediation_->IsLoadRewardedAd(); }

bool AdManager::ShowInterstitialAd(const std::string& placement) {
  const bool loaded = IsLoadedInter();
  // Raised before the early return, so listeners also hear of requests that found no ad.
  OnCallShowAds("interstitial", placement, loaded);
  if (!loaded) return false;
  ShowAd(placement, AdsType::INTERSTITIAL);
  return true;
}

bool AdManager::ShowRewardedAd(const std::string& placement, RewardCallback onRewarded) {
  const bool loaded = IsLoadedRV();
  OnCallShowAds("rewarded", placement, loaded);
  if (!loaded) return false;
  // Replaces all four stored callbacks, so none left from an earlier show can run for this one. It
  // must come before ShowAd, because the payout reads whatever is stored when the reward arrives.
  RegisterInterstitialListener({}, {}, {}, [onRewarded = std::move(onRewarded)](int x) {
    if (onRewarded) onRewarded(x);
  });
  ShowAd(placement, AdsType::VIDEO_REWARD);
  return true;
}

// True means the kind is accepted here, not that an ad appeared: NO_AD gives true without doing
// anything, and BANNER gives false, as banners go through ShowBanner.
bool AdManager::ShowAd(const std::string& placement, AdsType id) {
  switch (id) {
    case AdsType::VIDEO_REWARD:
      if (mediation_) mediation_->ShowRewardedAd(placement);
      return true;
    case AdsType::INTERSTITIAL:
      if (mediation_) mediation_->ShowInterstitialAd(placement);
      return true;
    case AdsType::NO_AD:
      return true;
    case AdsType::BANNER:
      return false;
  }
  return false;
}

bool AdManager::ShowAd(const std::string& placement, AdsType id, Callback onOpened, Callback onClosed,
                       Callback onAdClicked, RewardCallback onGetReward) {
  RegisterInterstitialListener(std::move(onOpened), std::move(onClosed), std::move(onAdClicked),
                               std::move(onGetReward));
  return ShowAd(placement, id);
}

void AdManager::RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onAdClicked,
                                             RewardCallback onGetReward) {
  onOpening_ = std::move(onOpened);
  onClosed_ = std::move(onClosed);
  onAdClicked_ = std::move(onAdClicked);
  onGetReward_ = std::move(onGetReward);
}

// Runs call only once mediation_ is known to be non-null, which is why the lambdas passed in use
// it unchecked.
bool AdManager::Guarded(const char* what, const std::function<bool()>& call) {
  if (!mediation_) {
    kLog.Warning(std::string(what) + ": the ads have not started");
    return false;
  }
  try {
    return call();
  } catch (const std::exception& e) {
    kLog.Error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    kLog.Error(std::string(what) + " failed");
  }
  return false;
}

bool AdManager::ShowBanner(int) {
  return Guarded("ShowBanner", [this] { return mediation_->ShowBanner(); });
}

bool AdManager::HideBanner(int) {
  Guarded("HideBanner", [this] {
    mediation_->HideBanner();
    return true;
  });
  return true;
}

void AdManager::SwitchMREC() {
  Guarded("SwitchMREC", [this] {
    mediation_->SwitchMREC();
    return true;
  });
}

void AdManager::SwitchBanner() {
  Guarded("SwitchBanner", [this] {
    mediation_->SwitchBANNER();
    return true;
  });
}
