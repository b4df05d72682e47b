// The autopilot before the reward popups and the interstitial waiter: it taps what a player
// would, and reads only what the screens show and whether a video is ready.
#include <cstdlib>
#include <string>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/CoinRewardGUIR.h"
#include "game/rewards/GetMoreFishGUIR.h"
#include "game/rewards/InterAdsWaiterR.h"
#include "services/ads/AdManager.h"

namespace app {

namespace {

const engine::LogChannel kLog("[Autopilot]");

template <class T>
T* OpenPopup(engine::World& w) {
  for (T* popup : w.FindObjectsOfType<T>())
    if (popup->IsCountedOpen()) return popup;
  return nullptr;
}

bool VideoReady() {
  AdManager* ads = AdManager::Ins();
  return ads && ads->IsLoadedRV();
}

bool Grown(const engine::Button* button) {
  return button && button->gameObject()->ActiveInHierarchy() && button->transform()->LocalScale().x >= 0.99f;
}

// The number the wheel shows, as "x5".
int ShownMultiplier(const GetMoreFishGUIR& popup) {
  const engine::Text* text = popup.multiplierText.Get();
  if (!text || text->text().size() < 2) return 0;
  return std::atoi(text->text().c_str() + 1);
}

}  // namespace

bool Autopilot::PickRewardPopup() {
  GetMoreFishGUIR* wheel = OpenPopup<GetMoreFishGUIR>(world_);
  CoinRewardGUIR* coins = wheel ? nullptr : OpenPopup<CoinRewardGUIR>(world_);
  if (!wheel && !coins) {
    rewardSeenAt_.reset();
    return false;
  }
  goal_ = Goal::ClosePopup;
  const double now = world_.time.unscaledTime;
  if (!rewardSeenAt_) rewardSeenAt_ = now;
  // A player reads the offer first; the opening animation has settled by then.
  if (now < *rewardSeenAt_ + 0.6f || now < nextTap_) return true;
  const char* what = nullptr;
  if (wheel) {
    if (TapButton(wheel->claimButton.Get())) {
      what = "claims the free wheel";
    } else if (VideoReady() && ShownMultiplier(*wheel) >= kWorthMultiplier) {
      if (TapButton(wheel->watchClaimButton.Get())) what = "watches an ad for the wheel";
    } else if (!VideoReady() && Grown(wheel->exitButton.Get()) && TapButton(wheel->exitButton.Get())) {
      what = "leaves the wheel: no video to watch";
    }
  } else if (VideoReady()) {
    if (TapButton(coins->claimButton.Get())) what = "watches an ad for the reward";
  } else {
    for (const auto& close : coins->closeButtons)
      if (TapButton(close.Get())) {
        what = "closes the reward: no video to watch";
        break;
      }
  }
  if (what) {
    kLog.Info(what);
    ++goalCounts_[GoalName(Goal::ClosePopup)];
    // Time for the ad to come up before anything is tapped again.
    nextTap_ = now + 1.0f;
  }
  return true;
}

bool Autopilot::WaitForInterstitial() {
  for (InterAdsWaiterR* waiter : world_.FindObjectsOfType<InterAdsWaiterR>())
    if (waiter->IsWaittingShow()) {
      SetGoal(Goal::Wait, Target{});
      return true;
    }
  return false;
}

}  // namespace app
