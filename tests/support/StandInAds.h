#pragma once
// The ad manager over the stand-in mediation for tests that pay with rewarded videos: made with a
// video loaded, and a video watched to its end and closed. `seconds` steps the test's world.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdMediationManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/sdk/MediationSdk.h"

namespace testsupport {

inline AdManager* MakeStandInAds(engine::World& world, const std::function<void(float)>& seconds) {
  sdk::MediationSdk::Of(world).SetFill(sdk::AdFill::Fill);
  engine::GameObject* ads = world.CreateGameObject("Ads");
  auto* appOpen = ads->AddComponent<AppOpenAdManager>();
  world.CreateGameObject("Mediation", ads->transform())->AddComponent<AdMediationManager>();
  auto* manager = ads->AddComponent<AdManager>();
  manager->aoaManager = appOpen;
  manager->Init();
  seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  return manager;
}

// Presses the button that asks for the video, watches it to its end, closes it and waits for
// the next one to load.
inline void WatchStandInAd(engine::World& world, engine::Button& button, const std::function<void(float)>& seconds) {
  button.Press();
  seconds(sdk::MediationSdk::kRewardedLength + 0.5f);
  if (sdk::StandInAdView* ad = sdk::MediationSdk::Of(world).ShowingAd()) ad->Close();
  seconds(sdk::MediationSdk::kLoadTime + 0.5f);
}

}  // namespace testsupport
