#pragma once
// The real player template over a patch of ground, with the game's vehicle catalog, templates
// and screen followers loaded from the assets.
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "game/player/FishCatcherR.h"
#include "game/profile/VehicleDataR.h"
#include "game/vehicles/PlayerVehicleManagerR.h"
#include "game/vehicles/VehicleR.h"
#include "tests/game/facilities/FacilityFixture.h"

class VehicleFixture : public FacilityFixture {
 public:
  void EnterSea() { player->environtmentChecker()->OnEnterSea(); }
  void ExitSea() { player->environtmentChecker()->OnExitSea(); }

 protected:
  static constexpr int kGroundLayer = 13;

  VehicleFixture() {
    world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR);
    catalog = engine::Resources::Load<ListVehicleDataR>("Datas/AllVehicles");
    world.SetService<ListVehicleDataR>(catalog.get());
    if (engine::GameObject* followers = engine::Resources::Load<engine::GameObject>("Templates/Indicators/WorldFollowers"))
      world.Instantiate(*followers);
    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {40, 1, 40};
  }
  ~VehicleFixture() override { world.SetService<ListVehicleDataR>(nullptr); }

  PlayerR* SpawnPlayer() {
    engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>("Templates/Player");
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    player = world.Instantiate(*tmpl)->GetComponent<PlayerR>();
    rides = player->VehicleManager();
    EXPECT_NE(rides, nullptr);
    Seconds(1);  // a restored position lands from a little higher
    return player;
  }
  VehicleDataR* Rec(const std::string& id) const { return catalog->GetData(id); }
  // What the player sits on now, by ID; "on foot" without a vehicle object.
  std::string Ride() const {
    VehicleR* v = rides ? rides->CurrentVehicle.Get() : nullptr;
    if (!v) return "on foot";
    return v->Data() ? v->Data()->ID : "no record";
  }
  float MarkerHeight() const { return player->maxObject->transform()->LocalPosition().y; }

  std::shared_ptr<ListVehicleDataR> catalog;
  PlayerR* player = nullptr;
  PlayerVehicleManagerR* rides = nullptr;
};
