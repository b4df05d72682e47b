// The facilities of the first map: one chain of buy zones from a zone open at the start through
// every tank and area, prices that rise along it (the first within a new player's coins), and each
// tank's creature kind catchable by the time its zone appears.
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/facilities/AquariumAreaR.h"
#include "game/facilities/AquariumModelR.h"
#include "game/facilities/BuyFeatureZoneR.h"
#include "game/facilities/FishTankModelR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/MoneyContainerR.h"
#include "game/flow/Configs.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

class FacilitiesContent : public FacilityFixture {
 protected:
  FacilitiesContent() {
    // Load() is static and takes no world, so the resource store has to be in place first. A fatal
    // assertion cannot be used in a constructor, so a failed load leaves root null and each test
    // that needs it asserts on it before going further.
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    root = engine::Resources::Load<engine::GameObject>("Templates/Map0/Facilities");
  }
  engine::GameObject* root = nullptr;
  engine::LogCapture quiet;
};

TEST_F(FacilitiesContent, IsOneChainOfZonesWithRisingPricesAndLevels) {
  ASSERT_NE(root, nullptr);
  std::vector<BuyFeatureZoneR*> zones = root->GetComponentsInChildren<BuyFeatureZoneR>(true);
  std::vector<FishTankR*> tanks = root->GetComponentsInChildren<FishTankR>(true);
  std::vector<AquariumAreaR*> areas = root->GetComponentsInChildren<AquariumAreaR>(true);
  ASSERT_GE(tanks.size(), 3u);
  ASSERT_GE(areas.size(), 1u);

  BuyFeatureZoneR* zone = nullptr;
  // The scan goes on after the first hit so that a second open zone is reported instead of being
  // passed over.
  for (BuyFeatureZoneR* z : zones)
    if (z->defaultUnlocked) {
      EXPECT_EQ(zone, nullptr) << "more than one zone open at the start";
      zone = z;
    }
  ASSERT_NE(zone, nullptr);
  auto configs = engine::Resources::Load<DataConfigsR>("Datas/Configs/DataConfigs");
  ASSERT_TRUE(configs);
  EXPECT_LE(zone->originalPrice, configs->DefaultCoin) << "the first tank is not within a new player's coins";

  std::set<LockedFeatureR*> sold;
  int previousPrice = 0;
  // Counts the tanks already bought on the walk; areas do not raise it.
  int level = 0;  // a new profile's
  bool firstIsTank = true;
  // The walk ends at a feature that unlocks no further zone. The step limit is for a chain that
  // loops back on itself, which would otherwise never end; the repeated sale is reported as well.
  for (size_t step = 0; zone && step < zones.size(); ++step) {
    LockedFeatureR* feature = zone->Feature();
    ASSERT_NE(feature, nullptr) << zone->gameObject()->name();
    EXPECT_TRUE(sold.insert(feature).second) << feature->gameObject()->name() << " is sold twice";
    EXPECT_GT(zone->originalPrice, previousPrice) << zone->gameObject()->name();
    previousPrice = zone->originalPrice;
    EXPECT_FALSE(feature->defaultUnlocked) << feature->gameObject()->name();
    if (auto* tank = dynamic_cast<FishTankR*>(feature)) {
      ASSERT_TRUE(tank->fishData) << tank->gameObject()->name();
      // The level is compared before this tank raises it. The first tank needs a kind with
      // LockLevel 0 or less, and the third, with two tanks bought before it, one of at most 2.
      EXPECT_LE(tank->fishData->LockLevel, level) << tank->gameObject()->name() << " is on sale before its kind can be caught";
      EXPECT_TRUE(tank->upLevel);
      ++level;
    } else if (step == 0) {
      firstIsTank = false;
    }
    // The next zone is the only one the feature unlocks.
    BuyFeatureZoneR* next = nullptr;
    // If a feature listed two zones, the last would win and the other would never be visited, so
    // the count after the loop would fall short of zones.size().
    for (const auto& f : feature->unlockFeatures)
      if (auto* z = dynamic_cast<BuyFeatureZoneR*>(f.Get())) next = z;
    zone = next;
  }
  EXPECT_TRUE(firstIsTank);
  EXPECT_EQ(sold.size(), zones.size()) << "a zone is not on the chain";
  // The set holds a feature once however often it is sold, so three tanks and one area need four
  // different sales.
  EXPECT_EQ(sold.size(), tanks.size() + areas.size()) << "a tank or an area is sold by no zone";
}

TEST_F(FacilitiesContent, TanksHaveTheirModelCountAndRepairPointsAndAPile) {
  ASSERT_NE(root, nullptr);
  for (FishTankR* tank : root->GetComponentsInChildren<FishTankR>(true)) {
    const std::string name = tank->gameObject()->name();
    EXPECT_NE(tank->gameObject()->GetComponentInChildren<AquariumModelR>(true), nullptr) << name;
    EXPECT_FALSE(tank->UniqueID().empty()) << name;
    EXPECT_TRUE(tank->spawnFishPoint) << name;
    EXPECT_FALSE(tank->breakOffObjects.empty()) << name;
    MoneyContainerR* pile = tank->gameObject()->GetComponentInChildren<MoneyContainerR>(true);
    // Fatal, unlike the checks above, because the next line reads through the pile.
    ASSERT_NE(pile, nullptr) << name;
    EXPECT_FALSE(pile->UniqueID().empty()) << name << "'s money pile has no identifier";
  }
}

TEST_F(FacilitiesContent, EveryTankModelLooksBrokenWithACrackAndDarkWater) {
  for (const char* model : {"tank_classic", "tank_coral", "tank_crystal", "tank_kelp", "tank_shipwreck"}) {
    SCOPED_TRACE(model);
    auto* tmpl = engine::Resources::Load<engine::GameObject>(std::string("Templates/TankModels/") + model);
    ASSERT_NE(tmpl, nullptr);
    auto* views = tmpl->GetComponent<FishTankModelR>();
    ASSERT_NE(views, nullptr);
    ASSERT_TRUE(views->brokenModel);
    ASSERT_TRUE(views->normalModel);
    // The template itself must be saved with the broken model switched off, since nothing here has
    // run that could hide it.
    EXPECT_FALSE(views->brokenModel->ActiveSelf()) << "whole until it breaks";
    std::set<std::string> parts;
    // Names are gathered from the broken model's own list of children, so renaming one of these
    // three parts in a template fails here.
    for (engine::Transform* c : views->brokenModel->transform()->Children()) parts.insert(c->gameObject()->name());
    EXPECT_TRUE(parts.count("Dark Water"));
    EXPECT_TRUE(parts.count("Crack Front"));
    EXPECT_TRUE(parts.count("Crack Back"));
  }
}

}  // namespace
