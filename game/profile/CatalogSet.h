#pragma once
// CatalogSet: the game's eight catalogs, loaded by their resource paths in the profile's order.
#include <memory>
#include <string>

#include "game/profile/MarinerDataR.h"
#include "game/profile/ModelDataR.h"
#include "game/profile/PetDataR.h"
#include "game/profile/UpgradeDataR.h"
#include "game/profile/VehicleDataR.h"

namespace engine {
class Resources;
}

struct CatalogSet {
  static inline const std::string Folder = "Datas";
  static inline const std::string PETS = "/AllPets";
  static inline const std::string TANK_MODELS = "/AllTankModels";
  static inline const std::string STATUE_MODELS = "/AllStatueModels";
  static inline const std::string BAGS = "/AllBags";
  static inline const std::string HATS = "/AllHats";
  static inline const std::string MARINERS = "/AllMariner";
  static inline const std::string UPGRADES = "/AllUpgradeDatas";
  static inline const std::string VEHICLES = "/AllVehicles";

  std::shared_ptr<ListPetDataR> AllPetDatas;
  std::shared_ptr<ListModelDataR> AllTankModelDatas;
  std::shared_ptr<ListModelDataR> AllStatueModelDatas;
  std::shared_ptr<ListModelDataR> AllBagDatas;
  std::shared_ptr<ListModelDataR> AllHatDatas;
  std::shared_ptr<ListMarinerDataR> AllMarinerDatas;
  std::shared_ptr<ListUpgradeDatasR> UpgradeDatas;
  std::shared_ptr<ListVehicleDataR> AllVehicleDatas;

  // A catalog that is missing or of another type stays null (the loader logs why).
  static CatalogSet Load(engine::Resources& resources);
};
