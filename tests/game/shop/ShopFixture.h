#pragma once
// The shops over the game's catalogs and screens: the profile loaded from assets/, a player
// with an empty collection, the screen controller, the stand-in ads, and a stand-in for the
// offer popup that remembers what it was asked to show.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/Constants.h"
#include "game/profile/DataManagerR.h"
#include "tests/game/facilities/FacilityFixture.h"
#include "tests/support/StandInAds.h"

// Stands in for "CoinRewardGUI": keeps the offers it was opened with.
class OfferRecorder : public KeloExtension::GUI::BaseGUI {
 public:
  void Open(const KeloExtension::GUI::GuiParams* params) override {
    std::string line;
    if (params)
      for (const std::any& a : *params)
        if (const std::string* s = std::any_cast<std::string>(&a)) line += (line.empty() ? "" : " ") + *s;
    offers.push_back(line);
    if (params && params->size() > 3)
      if (const auto* f = std::any_cast<std::function<void(bool)>>(&(*params)[3])) result = *f;
  }
  std::vector<std::string> offers;
  std::function<void(bool)> result;
};

class ShopFixture : public FacilityFixture {
 protected:
  ShopFixture() {
    world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR);
    profile = world.CreateGameObject("Profile")->AddComponent<DataManagerR>();
    EXPECT_TRUE(RunUntil([this] { return profile->IsLoadedDatas; }, 5.0f));
    gui = world.CreateGameObject("GUI")->AddComponent<KeloExtension::GUI::GUIController>();
    offer = world.CreateGameObject("Offer", gui->transform())->AddComponent<OfferRecorder>();
    gui->instantiatedGUIs[GuiNameR::CoinReward] = offer;
    player = MakePlayer();
    auto* map = world.CreateGameObject("Map")->AddComponent<AquariumManagerR>();
    map->player = player;
    Frames(2);
  }

  void Ads() { testsupport::MakeStandInAds(world, [this](float s) { Seconds(s); }); }
  void WatchAd(engine::Button& button) { testsupport::WatchStandInAd(world, button, [this](float s) { Seconds(s); }); }

  template <class T>
  T* Open(const std::string& name) {
    gui->ShowGUI(name);
    Seconds(0.5f);
    auto* screen = dynamic_cast<T*>(gui->GetGUI(name));
    EXPECT_NE(screen, nullptr) << name;
    return screen;
  }
  MarinerDataR* Mariner(const std::string& id) { return profile->AllMarinerDatas->GetData(id); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
  static bool Shown(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

  DataManagerR* profile = nullptr;
  KeloExtension::GUI::GUIController* gui = nullptr;
  OfferRecorder* offer = nullptr;
  PlayerR* player = nullptr;
};
