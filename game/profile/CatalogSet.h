#pragma once
// CatalogSet: the game's eight catalogs, loaded by their resource paths in the profile's order.
#include <memory>
#include <string>
#include <type_traits>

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

  std::shared_ptr<ListPetDataR> AllPetDatas;
  std::shared_ptr<ListModelDataR> AllTankModelDatas;
  std::shared_ptr<ListModelDataR> AllStatueModelDatas;
  std::shared_ptr<ListModelDataR> AllBagDatas;
  std::shared_ptr<ListModelDataR> AllHatDatas;
  std::shared_ptr<ListMarinerDataR> AllMarinerDatas;
  std::shared_ptr<ListUpgradeDatasR> UpgradeDatas;
  std::shared_ptr<ListVehicleDataR> AllVehicleDatas;

  // The one table of the catalogs: each row's asset name (under Folder) and the member it fills,
  // in the profile's loading order. The loaders and the validator all read it.
  template <class Visit>
  static void ForEachCatalog(Visit&& visit) {
    visit("AllPets", &CatalogSet::AllPetDatas);
    visit("AllTankModels", &CatalogSet::AllTankModelDatas);
    visit("AllStatueModels", &CatalogSet::AllStatueModelDatas);
    visit("AllBags", &CatalogSet::AllBagDatas);
    visit("AllHats", &CatalogSet::AllHatDatas);
    visit("AllMariner", &CatalogSet::AllMarinerDatas);
    visit("AllUpgradeDatas", &CatalogSet::UpgradeDatas);
    visit("AllVehicles", &CatalogSet::AllVehicleDatas);
  }
  static std::string PathOf(const std::string& name) { return Folder + "/" + name; }
  // The resource path of the catalog a member holds.
  template <class T>
  static std::string PathOf(std::shared_ptr<T> CatalogSet::*member) {
    using Member = std::shared_ptr<T> CatalogSet::*;
    std::string path;
    ForEachCatalog([&]([[maybe_unused]] const char* name, auto row) {
      if constexpr (std::is_same_v<decltype(row), Member>)
        if (row == member) path = PathOf(name);
    });
    return path;
  }

  // A catalog that is missing or of another type stays null (the loader logs why).
  static CatalogSet Load(engine::Resources& resources);
};
