/*
 * Fills a set with eight loads in a row, each path being Folder plus a name that brings its own
 * slash, as in Datas/AllPets.
 */
#include "game/profile/CatalogSet.h"

#include "engine/resources/Resources.h"

CatalogSet CatalogSet::Load(engine::Resources& resources) {
  CatalogSet c;
  c.AllPetDatas = resources.LoadAsset<ListPetDataR>(Folder + PETS);
  // Four lists share this type, so only the path tells them apart.
  c.AllTankModelDatas = resources.LoadAsset<ListModelDataR>(Folder + TANK_MODELS);
  c.AllStatueModelDatas = resources.LoadAsset<ListModelDataR>(Folder + STATUE_MODELS);
  c.AllBagDatas = resources.LoadAsset<ListModelDataR>(Folder + BAGS);
  c.AllHatDatas = resources.LoadAsset<ListModelDataR>(Folder + HATS);
  c.AllMarinerDatas = resources.LoadAsset<ListMarinerDataR>(Folder + MARINERS);
  c.UpgradeDatas = resources.LoadAsset<ListUpgradeDatasR>(Folder + UPGRADES);
  c.AllVehicleDatas = resources.LoadAsset<ListVehicleDataR>(Folder + VEHICLES);
  return c;
}
