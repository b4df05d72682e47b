#pragma once
// A small world for the services: resources from the real assets (the ads' templates), a
// profile in memory, routines, and the ad manager's objects as the boot scene lays them out.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdMediationManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/sdk/AppOpenSdk.h"
#include "services/sdk/MediationSdk.h"

namespace servicestest {

constexpr float kStep = 1.0f / 60.0f;

struct ServicesWorld {
  explicit ServicesWorld(sdk::AdFill fill = sdk::AdFill::Fill) {
    world.MakeCurrent();
    world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR);
    world.Emplace<engine::PrefsStore>();
    engine::RoutineSystem::Of(world);
    sdk::MediationSdk::Of(world).SetFill(fill);
    sdk::AppOpenSdk::Of(world).SetFill(fill);
  }
  // The ad manager with its app-open manager and, on its first child, the mediation adapter.
  AdManager& MakeAds() {
    engine::GameObject* ads = world.CreateGameObject("Ads");
    appOpen = ads->AddComponent<AppOpenAdManager>();
    appOpen->ID_TIER_1 = "tier-1";
    appOpen->ID_TIER_2 = "tier-2";
    appOpen->ID_TIER_3 = "tier-3";
    mediation = world.CreateGameObject("Mediation", ads->transform())->AddComponent<AdMediationManager>();
    manager = ads->AddComponent<AdManager>();
    manager->aoaManager = appOpen;
    return *manager;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
  sdk::MediationSdk& Mediation() { return sdk::MediationSdk::Of(world); }
  sdk::AppOpenSdk& AppOpen() { return sdk::AppOpenSdk::Of(world); }

  engine::World world;
  AdManager* manager = nullptr;
  AdMediationManager* mediation = nullptr;
  AppOpenAdManager* appOpen = nullptr;
};

}  // namespace servicestest
