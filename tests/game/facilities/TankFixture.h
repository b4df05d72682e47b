#pragma once
// Tanks on a miniature map: the map manager with a creature template, the tank model catalog over
// the game's own tank model templates, and a helper that builds a tank with its model switcher.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "foundation/animation/TransformerR.h"
#include "game/facilities/AquariumModelR.h"
#include "game/facilities/FishTankModelR.h"
#include "game/facilities/FishTankR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/profile/ModelDataR.h"
#include "game/sealife/FishMoverR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"
#include "tests/game/facilities/FacilityFixture.h"

class TankFixture : public FacilityFixture {
 protected:
  TankFixture() {
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    engine::GameObject* creature = world.CreateGameObject("Creature", world.TemplateRoot());
    creature->AddComponent<FishMoverR>();
    creature->AddComponent<KeloExtension::Animation::TransformerR>();
    creature->AddComponent<FishR>();
    map = world.CreateGameObject("Map")->AddComponent<AquariumManagerR>();
    map->fishTemplate = creature;
    models = std::make_shared<ListModelDataR>();
    models->ID = "AllTankModels";
    classic = Model("tank_classic");
    coral = Model("tank_coral");
    models->defaultModel = engine::AssetRef<ModelDataR>(classic);
    clown = Kind("clownfish");
  }

  std::shared_ptr<ModelDataR> Model(const std::string& id) {
    auto m = std::make_shared<ModelDataR>();
    m->ID = id;
    m->Model = "Templates/TankModels/" + id;
    models->Datas.push_back(engine::AssetRef<ModelDataR>(m));
    return m;
  }

  // A tank "<id>" of `kind` with its model switcher (none when `withModel` is false) and one
  // break-off object, unlocked unless told otherwise; awake after Build().
  FishTankR* Tank(const std::string& id, bool unlocked = true, bool withModel = true, MarinerDataR* kind = nullptr) {
    FishTankR* tank = Make<FishTankR>(id);
    tank->defaultUnlocked = unlocked;
    tank->fishData = RefTo(kind ? kind : clown);
    if (withModel) {
      auto* switcher = Child("Model", tank->transform())->AddComponent<AquariumModelR>();
      switcher->modelData = engine::AssetRef<ListModelDataR>(models);
    }
    engine::GameObject* sign = Child(id + " Sign", nullptr);
    tank->breakOffObjects = {sign};
    return tank;
  }
  // The tank's break-off object.
  static engine::GameObject* Sign(FishTankR* tank) { return tank->breakOffObjects[0].Get(); }
  static bool BrokenShown(FishTankR* tank) {
    FishTankModelR* m = tank->TankModel();
    return m && m->brokenModel->ActiveSelf() && !m->normalModel->ActiveSelf();
  }

  AquariumManagerR* map = nullptr;
  std::shared_ptr<ListModelDataR> models;
  std::shared_ptr<ModelDataR> classic, coral;
  MarinerDataR* clown = nullptr;
  engine::LogCapture quiet;
};
