// The game's eight catalogs as shipped, and the catalog checks that the asset validator runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/render/ModelRenderer.h"
#include "engine/resources/Resources.h"
#include "game/profile/BagDataR.h"
#include "game/profile/CatalogValidation.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

using profile_test::Profile;

// Each line gets its own line break, so an empty list gives an empty text. The tests stream this
// after an expectation, and gtest builds such a message only when the expectation fails.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Members are initialised in the order they are declared, and each needs the one before it: the
// resources are given the profile's world, and the catalogs are loaded through the resources. Keep
// that order when adding members. gtest builds a new fixture for each test, so nothing written by
// one test reaches the next through it.
class ShippedCatalogs : public ::testing::Test {
 protected:
  Profile p;
  engine::Resources resources{p.world, AQUARIUM_ASSET_DIR};
  CatalogSet catalogs = CatalogSet::Load(resources);
};

TEST_F(ShippedCatalogs, LoadCleanlyAndPassTheCatalogChecks) {
  // The fixture has already loaded the catalogs by now, so errors raised during that load are
  // waiting in resources. They are gathered as text first, so that a failure lists them all at
  // once.
  std::vector<std::string> loadErrors;
  for (const engine::LoadError& e : resources.TakeErrors()) loadErrors.push_back(e.Message());
  EXPECT_TRUE(loadErrors.empty()) << Joined(loadErrors);
  const std::vector<std::string> problems = ValidateCatalogs(catalogs);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // The overload that takes a folder does its own loading from disk and must come to the same
  // verdict as the one given a set already loaded.
  EXPECT_TRUE(ValidateCatalogs(std::string(AQUARIUM_ASSET_DIR)).empty());
  ASSERT_TRUE(catalogs.AllMarinerDatas);
  EXPECT_GE(catalogs.AllMarinerDatas->Datas.size(), 10u);
}

TEST_F(ShippedCatalogs, AFreshProfileStartsOnTheDefaults) {
  // A fatal check, because the lines below dereference these three lists and a null one would
  // crash the whole test program instead of failing one test.
  ASSERT_TRUE(catalogs.AllTankModelDatas && catalogs.AllVehicleDatas && catalogs.AllMarinerDatas);
  // The profile's starting tank capacity is the default tank model's.
  auto* tank = dynamic_cast<TankModelDataR*>(catalogs.AllTankModelDatas->UsingModel());
  // The cast gives null both when no model is in use and when the model in use is not a
  // TankModelDataR, so this one check covers both.
  ASSERT_NE(tank, nullptr);
  EXPECT_TRUE(tank->IsOwned());
  EXPECT_EQ(tank->Capacity, ProfileAccess::TankCapacity());
  // The braced list compiles only because the three catalogs share one pointer type. The tank list
  // is left out since it was checked above with its own type.
  for (const auto& list : {catalogs.AllStatueModelDatas, catalogs.AllHatDatas, catalogs.AllBagDatas}) {
    ASSERT_TRUE(list);
    ASSERT_NE(list->UsingModel(), nullptr) << list->ID;
    EXPECT_TRUE(list->UsingModel()->IsOwned()) << list->ID;
  }
  EXPECT_NE(catalogs.AllVehicleDatas->GetDefaultVehicle(VehicleType::Ground), nullptr);
  EXPECT_NE(catalogs.AllVehicleDatas->GetDefaultVehicle(VehicleType::Water), nullptr);
  // The collectibles the map points at are creature records of the catalog.
  for (const char* path : {"Datas/Mariners/Pearl", "Datas/Mariners/PipePiece"}) {
    // The record is loaded by path and then looked up by its ID. Comparing addresses proves that
    // both routes end at the same object, and it would also fail if an earlier record of the
    // catalog carried the same ID, since GetData returns the first match.
    auto record = resources.LoadAsset<MarinerDataR>(path);
    ASSERT_TRUE(record) << path;
    EXPECT_EQ(catalogs.AllMarinerDatas->GetData(record->ID), record.get()) << path;
  }
  // Only the creatures of level 0 can be caught at first.
  for (const auto& m : catalogs.AllMarinerDatas->Datas) EXPECT_EQ(m->CanCatch(), m->LockLevel == 0) << m->ID;
}

TEST_F(ShippedCatalogs, ABagSavedWithTheCatalogLoadsBackAgainstIt) {
  ASSERT_TRUE(catalogs.AllMarinerDatas);
  // The catalog is registered with the world before either bag loads, because the bags themselves
  // are never handed one.
  p.world.SetService<ListMarinerDataR>(catalogs.AllMarinerDatas.get());
  BagDataR bag(true);
  bag.SetSaveKeyAndLoad("PLAYER_INFINITY_BAG_DATA");
  // Get puts creatures into the bag here. The quantity is the lock level plus one, so level 0
  // gives 1 and level 3 gives 4: no entry is zero, and amounts swapped between creatures of
  // different levels would show in the comparison.
  for (const auto& m : catalogs.AllMarinerDatas->Datas) bag.Get(m.Get(), m->LockLevel + 1);
  // No save call stands between the two bags. The second one reads the same key, so it can match
  // only if the first wrote its contents while it was being filled.
  BagDataR again(true);
  again.SetSaveKeyAndLoad("PLAYER_INFINITY_BAG_DATA");
  EXPECT_EQ(again.GetCount(), bag.GetCount());
  EXPECT_EQ(again.ToJson(), bag.ToJson());
  // Two empty bags would pass both comparisons above. Finding the pearl's path in the text proves
  // that something was really saved, and that an entry names its record by asset path.
  EXPECT_NE(again.ToJson().find(R"("Data":"Datas/Mariners/Pearl")"), std::string::npos);
}

// Every ride and wearable shows a model of its own: a record sharing another's look would make
// two shop cards put on the same thing.
TEST_F(ShippedCatalogs, EachRideAndWearableHasAModelOfItsOwn) {
  std::vector<std::pair<std::string, std::string>> records;  // record file, template path
  // A generic lambda, because the lists hold different record types. It needs only a Path() on the
  // reference and a Model on the record.
  auto take = [&](const auto& datas) {
    for (const auto& d : datas) records.emplace_back(d.Path(), d->Model);
  };
  ASSERT_TRUE(catalogs.AllVehicleDatas && catalogs.AllPetDatas && catalogs.AllHatDatas && catalogs.AllBagDatas &&
              catalogs.AllStatueModelDatas);
  take(catalogs.AllVehicleDatas->Datas);
  take(catalogs.AllPetDatas->Pets);
  take(catalogs.AllHatDatas->Datas);
  take(catalogs.AllBagDatas->Datas);
  take(catalogs.AllStatueModelDatas->Datas);
  // A lower bound keeps the loop below from passing merely because the lists came back empty or
  // nearly so.
  ASSERT_GE(records.size(), 25u);
  std::map<std::string, std::string> ownerOfModel;
  for (const auto& [record, templ] : records) {
    SCOPED_TRACE(record);
    std::string why;
    // The comparison is made on the model that the template's renderer holds, not on the template
    // path: two records may name different templates that both draw the same model, and that
    // counts as a shared look.
    engine::GameObject* look = resources.LoadTemplate(templ, &why);
    ASSERT_NE(look, nullptr) << templ << ": " << why;
    auto* renderer = look->GetComponentInChildren<engine::ModelRenderer>(true);
    ASSERT_NE(renderer, nullptr) << templ;
    EXPECT_TRUE(renderer->model) << renderer->model.Path();
    // emplace leaves an existing entry alone, so the map keeps the first record seen with a model.
    // If A, B and C share one, B and C are each reported against A.
    auto [it, fresh] = ownerOfModel.emplace(renderer->model.Path(), record);
    EXPECT_TRUE(fresh) << renderer->model.Path() << " is also the model of " << it->second;
  }
}

// A small, correct set of catalogs made in code; each case below breaks one thing.
struct MiniCatalogs {
  // Records get paths under Datas because the validator's messages quote them: a record made at
  // Datas/AllHats/hat_b is reported as Datas/AllHats/hat_b.asset.json. The creatures come first,
  // since the buy requirements below must point at records of the creature catalog.
  explicit MiniCatalogs(Profile& p) {
    fish = p.Mariner("fish");
    pearl = p.Mariner("pearl");
    c.AllMarinerDatas = p.Make<ListMarinerDataR>("AllMariner", "Datas/AllMariner");
    c.AllMarinerDatas->Datas = {Profile::Ref(fish), Profile::Ref(pearl)};
    // Builds a list of two models that satisfies the checks. The tanks flag picks the derived type
    // because a tank list may hold only TankModelDataR records, while the shared base pointers let
    // the rest of the lambda treat both kinds alike.
    auto models = [&](const std::string& listId, const std::string& a, const std::string& b, bool tanks) {
      auto list = p.Make<ListModelDataR>(listId, "Datas/" + listId);
      std::shared_ptr<ModelDataR> first, second;
      if (tanks) {
        first = p.Make<TankModelDataR>(a, "Datas/" + listId + "/" + a);
        second = p.Make<TankModelDataR>(b, "Datas/" + listId + "/" + b);
      } else {
        first = p.Make<ModelDataR>(a, "Datas/" + listId + "/" + a);
        second = p.Make<ModelDataR>(b, "Datas/" + listId + "/" + b);
      }
      for (auto& m : {first, second}) {
        // The link back to the holding list is itself checked, so a model added to a list without
        // it would be reported.
        m->Manager = Profile::Ref(list);
        m->BuyRequirement.Data = Profile::Ref(pearl);
        m->BuyRequirement.Quantity = 10;
        list->Datas.push_back(Profile::Ref(m));
      }
      // The reference list holds the base type LockedFeatureData, hence the cast. Only unlocking
      // is linked here; FeaturesToOwn stays untouched, so the intact set has no circle of owning.
      first->FeaturesToUnlock = {Profile::Ref(std::static_pointer_cast<LockedFeatureData>(second))};
      list->defaultModel = Profile::Ref(first);
      return list;
    };
    c.AllTankModelDatas = models("AllTankModels", "tank_a", "tank_b", true);
    c.AllStatueModelDatas = models("AllStatueModels", "statue_a", "statue_b", false);
    c.AllBagDatas = models("AllBags", "bag_a", "bag_b", false);
    c.AllHatDatas = models("AllHats", "hat_a", "hat_b", false);
    pet = p.Make<PetDataR>("otter", "Datas/Pets/otter");
    pet->BuyRequirement.Data = Profile::Ref(pearl);
    pet->BuyRequirement.Quantity = 5;
    c.AllPetDatas = p.Make<ListPetDataR>("", "Datas/AllPets");
    c.AllPetDatas->Pets = {Profile::Ref(pet)};
    upgrade = p.Make<UpgradeDataR>("bag", "Datas/Upgrades/bag");
    upgrade->UpgradeLevelDatas = {{100, 1}, {200, 2}};
    c.UpgradeDatas = p.Make<ListUpgradeDatasR>("", "Datas/AllUpgradeDatas");
    c.UpgradeDatas->Datas = {Profile::Ref(upgrade)};
    ground = p.Make<VehicleDataR>("sandals", "Datas/Vehicles/sandals");
    water = p.Make<VehicleDataR>("ring", "Datas/Vehicles/ring");
    water->vehicleType = VehicleType::Water;
    for (auto& v : {ground, water}) v->SpeedBooster = {7, 0.5f};
    c.AllVehicleDatas = p.Make<ListVehicleDataR>("AllVehicles", "Datas/AllVehicles");
    c.AllVehicleDatas->Datas = {Profile::Ref(ground), Profile::Ref(water)};
    // The position decides the meaning: entry 0 is the ground default and entry 1 the water
    // default. That is why turning the ring into a ground vehicle is reported at
    // defaultVehicle[1].
    c.AllVehicleDatas->defaultVehicle = {Profile::Ref(ground), Profile::Ref(water)};
  }
  // Returns the base type, which is enough for the ID and the feature lists. Cases that touch
  // Manager or Model cast back to ModelDataR, which is valid because the hat list is built from
  // ModelDataR records.
  LockedFeatureData& Hat(size_t i) { return *c.AllHatDatas->Datas[i].Get(); }
  engine::AssetRef<LockedFeatureData> HatRef(size_t i) {
    return Profile::Ref(std::static_pointer_cast<LockedFeatureData>(c.AllHatDatas->Datas[i].Shared()));
  }
  CatalogSet c;
  std::shared_ptr<MarinerDataR> fish, pearl;
  std::shared_ptr<PetDataR> pet;
  std::shared_ptr<UpgradeDataR> upgrade;
  std::shared_ptr<VehicleDataR> ground, water;
};

TEST(CatalogValidationTest, ReportsEachKindOfContentMistake) {
  struct Case {
    const char* name;
    std::function<void(MiniCatalogs&, Profile&)> breakIt;
    std::string expected;  // a part of the one line reported
  };
  // Each change must trip exactly one check, because the loop below demands a single line. A new
  // case therefore has to keep the rest of its record correct, and must be looked at for side
  // effects on other checks.
  const std::vector<Case> cases = {
      {"repeated creature ID", [](MiniCatalogs& m, Profile& p) { m.c.AllMarinerDatas->Datas.push_back(Profile::Ref(p.Mariner("fish"))); },
       "Datas/AllMariner.asset.json: ListMarinerDataR.Datas[2]: repeats the ID 'fish' of Datas[0]"},
      {"negative price", [](MiniCatalogs& m, Profile&) { m.fish->Price = -5; },
       "Datas/Mariners/fish.asset.json: MarinerDataR.Price: is -5, must not be negative"},
      {"unknown shape", [](MiniCatalogs& m, Profile&) { m.fish->modelShape = "Blob"; }, "MarinerDataR.modelShape: 'Blob'"},
      {"requirement outside the catalog", [](MiniCatalogs& m, Profile& p) { m.pet->BuyRequirement.Data = Profile::Ref(p.Mariner("stray")); },
       "Datas/Pets/otter.asset.json: PetDataR.BuyRequirement.Data: 'stray' is not a record of the creature catalog"},
      {"requirement naming nothing", [](MiniCatalogs& m, Profile&) { m.pet->BuyRequirement.Data = {}; }, "BuyRequirement.Data: names no creature"},
      {"model of another list", [](MiniCatalogs& m, Profile&) { static_cast<ModelDataR&>(m.Hat(1)).Manager = Profile::Ref(m.c.AllBagDatas); },
       "Datas/AllHats/hat_b.asset.json: ModelDataR.Manager: is 'Datas/AllBags', not the list that holds it"},
      {"default model outside the list", [](MiniCatalogs& m, Profile&) { m.c.AllHatDatas->defaultModel = m.c.AllBagDatas->defaultModel; },
       "Datas/AllHats.asset.json: ListModelDataR.defaultModel: 'bag_a' is not in Datas"},
      {"circle of features to own",
       [](MiniCatalogs& m, Profile&) {
         // The circle could be entered from either hat, but it must be reported once, starting
         // from the first hat of the list: hat_a -> hat_b -> hat_a.
         m.Hat(0).FeaturesToOwn = {m.HatRef(1)};
         m.Hat(1).FeaturesToOwn = {m.HatRef(0)};
       },
       "LockedFeatureData.FeaturesToOwn: owning goes round in a circle: hat_a -> hat_b -> hat_a"},
      {"feature ID in two lists", [](MiniCatalogs& m, Profile&) { m.Hat(1).ID = "bag_b"; }, "share their unlocked and owned keys"},
      {"two model lists with one ID", [](MiniCatalogs& m, Profile&) { m.c.AllHatDatas->ID = "AllBags"; }, "share one model in use"},
      {"tank model of another type", [](MiniCatalogs& m, Profile& p) {
         auto plain = p.Make<ModelDataR>("tank_c", "Datas/AllTankModels/tank_c");
         plain->Manager = Profile::Ref(m.c.AllTankModelDatas);
         // Manager and the requirement are filled in properly so that the wrong type is the only
         // mistake. Without this creature the record would also be reported for a requirement that
         // names none.
         plain->BuyRequirement.Data = Profile::Ref(m.pearl);
         m.c.AllTankModelDatas->Datas.push_back(Profile::Ref(plain));
       }, "not a TankModelDataR"},
      {"water default on land", [](MiniCatalogs& m, Profile&) { m.water->vehicleType = VehicleType::Ground; },
       "ListVehicleDataR.defaultVehicle[1]: 'ring' is not a Water vehicle"},
      {"catch bonus of a whole catch", [](MiniCatalogs& m, Profile&) { m.ground->ReduceTimeCatch = 1; }, "ReduceTimeCatch: is 1, must lie in [0, 1)"},
      {"upgrade without levels", [](MiniCatalogs& m, Profile&) { m.upgrade->UpgradeLevelDatas.clear(); }, "UpgradeDataR.UpgradeLevelDatas: has no level"},
      {"negative upgrade cost", [](MiniCatalogs& m, Profile&) { m.upgrade->UpgradeLevelDatas[1].Cost = -1; }, "UpgradeLevelDatas[1].Cost: is -1"},
      {"record that did not load", [](MiniCatalogs& m, Profile&) { m.c.UpgradeDatas->Datas.emplace_back(); }, "ListUpgradeDatasR.Datas[1]: is empty"},
      {"missing catalog", [](MiniCatalogs& m, Profile&) { m.c.AllPetDatas = nullptr; }, "Datas/AllPets: catalog: did not load"},
      {"record without a name", [](MiniCatalogs& m, Profile&) { m.water->Name.clear(); }, "VehicleDataR.Name: is empty"},
      {"icon naming no file", [](MiniCatalogs& m, Profile&) { m.pet->Avatar = "Sprites/Pets/no_otter"; },
       "Datas/Pets/otter.asset.json: PetDataR.Avatar: 'Sprites/Pets/no_otter' names no sprite file"},
      {"large picture naming no file", [](MiniCatalogs& m, Profile&) { m.fish->BigAvatar = "Sprites/Mariner/no_fish_big"; },
       "Datas/Mariners/fish.asset.json: MarinerDataR.BigAvatar: 'Sprites/Mariner/no_fish_big' names no sprite file"},
      {"creature model naming no file", [](MiniCatalogs& m, Profile&) { m.fish->Model = "Templates/Mariner/fish"; },
       "Datas/Mariners/fish.asset.json: MarinerDataR.Model: 'Templates/Mariner/fish' names no template file"},
      {"product naming no file", [](MiniCatalogs& m, Profile&) { m.fish->Product = "Templates/Products/none"; },
       "MarinerDataR.Product: 'Templates/Products/none' names no template file"},
      {"hat model naming no file", [](MiniCatalogs& m, Profile&) { static_cast<ModelDataR&>(m.Hat(1)).Model = "Templates/Hats/hat_b"; },
       "Datas/AllHats/hat_b.asset.json: ModelDataR.Model: 'Templates/Hats/hat_b' names no template file"},
      {"vehicle model naming no file", [](MiniCatalogs& m, Profile&) { m.water->Model = "Templates/Vehicles/ring"; },
       "Datas/Vehicles/ring.asset.json: VehicleDataR.Model: 'Templates/Vehicles/ring' names no template file"},
      {"catalog icon naming no file", [](MiniCatalogs& m, Profile&) { m.c.AllVehicleDatas->Avatar = "Sprites/Catalogs/none"; },
       "Datas/AllVehicles.asset.json: ListVehicleDataR.Avatar: 'Sprites/Catalogs/none' names no sprite file"},
      {"a sprite path where a template belongs", [](MiniCatalogs& m, Profile&) { m.pet->Model = "Sprites/coin"; },
       "PetDataR.Model: 'Sprites/coin' names no template file"},
  };
  {
    // The unbroken set must pass first. Otherwise the single line expected in a case could come
    // from the builder and not from the change made.
    Profile p;
    MiniCatalogs intact(p);
    EXPECT_TRUE(ValidateCatalogs(intact.c).empty()) << Joined(ValidateCatalogs(intact.c));
    // Paths that lead to files pass.
    intact.fish->Avatar = "Sprites/Mariner/clownfish";
    // These paths carry no extension and are looked up among real asset files, so renaming one of
    // those assets fails this test although the catalogs are made in code.
    intact.fish->Model = "Templates/FishClownfish";
    intact.pet->Model = "Templates/Pets/penguin";
    EXPECT_TRUE(ValidateCatalogs(intact.c).empty()) << Joined(ValidateCatalogs(intact.c));
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // breakIt changes the records in place, so each case starts from a new profile and a new set.
    Profile p;
    MiniCatalogs m(p);
    k.breakIt(m, p);
    const std::vector<std::string> problems = ValidateCatalogs(m.c);
    // Fatal, because problems[0] is read next. It leaves the test function, so the cases after a
    // failing one do not run.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(k.expected), std::string::npos) << problems[0];
  }
}

TEST(CatalogValidationTest, AFolderWithoutCatalogsIsNoGameFolderButEmptyCatalogsAreMissing) {
  namespace fs = std::filesystem;
  // The process ID in the name keeps test programs running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("catalog-check-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A folder without Datas is not taken for a game folder and gives no complaint. Once an empty
  // Datas exists, each of the eight catalogs is reported as missing.
  EXPECT_TRUE(ValidateCatalogs(dir.string()).empty());
  fs::create_directories(dir / "Datas");
  const std::vector<std::string> problems = ValidateCatalogs(dir.string());
  // The folder is removed before the results are checked; problems holds its own strings and does
  // not need the files any more.
  fs::remove_all(dir);
  EXPECT_EQ(problems.size(), 8u) << Joined(problems);
  for (const std::string& line : problems) EXPECT_NE(line.find("catalog: did not load"), std::string::npos) << line;
}

}  // namespace
