#pragma once
// The reward popups on a miniature map: the game's screen templates through the screen
// controller, a tank to give creatures to, and the ad manager over the stand-in mediation.
#include <memory>

#include "engine/ui/Button.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/CameraControllerR.h"
#include "services/ads/AdManager.h"
#include "services/sdk/AppOpenSdk.h"
#include "services/sdk/MediationSdk.h"
#include "tests/game/facilities/TankFixture.h"
#include "tests/support/StandInAds.h"

class RewardFixture : public TankFixture {
 protected:
  RewardFixture() {
    clown->Name = "Clownfish";
    clown->Avatar = "Sprites/Mariner/clownfish";
    gui = world.CreateGameObject("GUI")->AddComponent<KeloExtension::GUI::GUIController>();
    camera = world.CreateGameObject("Camera Rig")->AddComponent<CameraControllerR>();
  }

  // The ad manager, with its ads served as `fill` says, loaded when they can be.
  void Ads(sdk::AdFill fill = sdk::AdFill::Fill) {
    sdk::AppOpenSdk::Of(world).SetFill(fill);  // as the run's --ads sets both
    testsupport::StartStandInAds(world, fill);
    Seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  }
  static sdk::StandInAdView* ShowingAd() { return sdk::MediationSdk::Of(engine::World::Get()).ShowingAd(); }
  // The ad on screen, left as soon as it lets the player go.
  void CloseAdEarly() {
    ASSERT_NE(ShowingAd(), nullptr);
    Seconds(sdk::MediationSdk::kRewardedClosableAfter + 0.1f);
    ASSERT_FALSE(ShowingAd()->HasEnded());
    ASSERT_TRUE(ShowingAd()->Close());
    Seconds(0.5f);
  }
  // The ad on screen, watched to its end and closed.
  void WatchAd() {
    ASSERT_NE(ShowingAd(), nullptr);
    Seconds(sdk::MediationSdk::kRewardedLength + 0.5f);
    if (sdk::StandInAdView* ad = ShowingAd()) ad->Close();
    Seconds(0.5f);
  }
  static bool Shown(const engine::Button* b) { return b && b->gameObject()->ActiveInHierarchy(); }

  KeloExtension::GUI::GUIController* gui = nullptr;
  CameraControllerR* camera = nullptr;
};
