#pragma once
// The game's ad manager over the stand-in mediation, for tests that pay with rewarded videos.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdMediationManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/sdk/MediationSdk.h"

namespace testsupport {

// Serving ads as `fill` says and initialised; the caller lets sdk::MediationSdk::kLoadTime pass
// before a video is loaded.
inline AdManager* StartStandInAds(engine::World& world, sdk::AdFill fill = sdk::AdFill::Fill) {
  sdk::MediationSdk::Of(world).SetFill(fill);
  engine::GameObject* ads = world.CreateGameObject("Ads");
  auto* appOpen = ads->AddComponent<AppOpenAdManager>();
  world.CreateGameObject("Mediation", ads->transform())->AddComponent<AdMediationManager>();
  auto* manager = ads->AddComponent<AdManager>();
  manager->aoaManager = appOpen;
  manager->Init();
  return manager;
}

// As StartStandInAds, with a video loaded: `seconds` steps the test's world.
inline AdManager* MakeStandInAds(engine::World& world, const std::function<void(float)>& seconds) {
  AdManager* manager = StartStandInAds(world);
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
