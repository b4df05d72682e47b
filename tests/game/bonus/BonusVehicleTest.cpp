// Vehicles to borrow: a vehicle point never offers the player's default ride nor the same one
// twice in a row, reads the list of its own type, and shows nothing when nothing is left.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/bonus/BonusItemManagerR.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/VehicleDataR.h"
#include "tests/game/bonus/BonusFixture.h"

namespace {

class BonusVehicleTest : public BonusFixture {
 protected:
  BonusVehicleTest() {
    catalog = std::make_shared<ListVehicleDataR>();
    world.SetService<ListVehicleDataR>(catalog.get());
    configs = std::make_shared<BonusItemConfigsR>();
  }
  ~BonusVehicleTest() override { world.SetService<ListVehicleDataR>(nullptr); }

  // A vehicle of the catalog and the bonus that lends it, in the list of its type.
  BonusVehicleDataR* Ride(const std::string& id, VehicleType type) {
    auto vehicle = std::make_shared<VehicleDataR>();
    vehicle->ID = id;
    vehicle->vehicleType = type;
    catalog->Datas.emplace_back(vehicle);
    auto bonus = std::make_shared<BonusVehicleDataR>();
    bonus->ID = "bonus_" + id;
    bonus->TypeID = "vehicle";
    bonus->vehicleType = type;
    bonus->BonusVehicle = engine::AssetRef<VehicleDataR>(vehicle);
    (type == VehicleType::Water ? configs->BonusWaterVehicles : configs->BonusGroundVehicles).emplace_back(bonus);
    return bonus.get();
  }
  void Default(VehicleType type, const std::string& id) {
    prefs->SetString(ListVehicleDataR::DEFAULT_GROUND_VEHICLE_ID_KEY + VehicleTypeName(type), id);
  }
  GetRandomVehiclePointR* Point(VehicleType type) {
    auto* manager = world.CreateGameObject("Bonus Manager")->AddComponent<BonusItemManagerR>();
    manager->configs = engine::AssetRef<BonusItemConfigsR>(configs);
    auto* point = Make<GetRandomVehiclePointR>("vehicle point");
    point->gameObject()->AddComponent<PlayerTrigger>();
    point->defaultUnlocked = true;
    point->type = type;
    point->caller.SetTimeDelay(1000);
    Build();
    Frames(1);
    return point;
  }

  std::shared_ptr<ListVehicleDataR> catalog;
  std::shared_ptr<BonusItemConfigsR> configs;
};

TEST_F(BonusVehicleTest, APointNeverOffersTheDefaultRideNorTheSameRideTwiceInARow) {
  Ride("flip_flops", VehicleType::Ground);
  Ride("hoverboard", VehicleType::Ground);
  Ride("skates", VehicleType::Ground);
  Ride("jet_ski", VehicleType::Water);
  Default(VehicleType::Ground, "flip_flops");
  GetRandomVehiclePointR* point = Point(VehicleType::Ground);
  std::set<std::string> seen;
  std::string last;
  for (int i = 0; i < 30; ++i) {
    point->PickNewItem();
    ASSERT_NE(point->Offered(), nullptr);
    const std::string id = point->Offered()->BonusVehicle->ID;
    EXPECT_NE(id, "flip_flops") << "the default ride";
    EXPECT_NE(id, last) << "twice in a row";
    EXPECT_NE(id, "jet_ski") << "a ride of the other type";
    seen.insert(id);
    last = id;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"hoverboard", "skates"}));
}

TEST_F(BonusVehicleTest, APointOfTheWaterTypeReadsTheWaterList) {
  Ride("flip_flops", VehicleType::Ground);
  Ride("jet_ski", VehicleType::Water);
  Ride("speed_boat", VehicleType::Water);
  Default(VehicleType::Water, "jet_ski");
  GetRandomVehiclePointR* point = Point(VehicleType::Water);
  ASSERT_NE(point->Offered(), nullptr);
  EXPECT_EQ(point->Offered()->BonusVehicle->ID, "speed_boat");
}

TEST_F(BonusVehicleTest, WithNothingLeftToOfferThePointShowsNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> rides;
  };
  for (const Case& c : std::vector<Case>{{"only the default", {"flip_flops"}}, {"no rides at all", {}}}) {
    SCOPED_TRACE(c.name);
    configs->BonusGroundVehicles.clear();
    for (const auto& id : c.rides) Ride(id, VehicleType::Ground);
    Default(VehicleType::Ground, "flip_flops");
    GetRandomVehiclePointR* point = Point(VehicleType::Ground);
    point->PickNewItem();
    EXPECT_EQ(point->Offered(), nullptr);
    EXPECT_EQ(point->Title(), "");
    point->GetBonus(nullptr);  // nothing to give, nothing given
    EXPECT_EQ(BonusCountdowns::Of(world).Running("vehicle"), nullptr);
    world.Destroy(point->gameObject());
    Frames(1);
  }
}

TEST_F(BonusVehicleTest, TheManagersOfferSkipsTheDefaultRideAndARunningOne) {
  BonusVehicleDataR* flipFlops = Ride("flip_flops", VehicleType::Ground);
  BonusVehicleDataR* hoverboard = Ride("hoverboard", VehicleType::Ground);
  Default(VehicleType::Ground, "flip_flops");
  MakePlayer();
  auto* manager = world.CreateGameObject("Bonus Manager")->AddComponent<BonusItemManagerR>();
  manager->configs = engine::AssetRef<BonusItemConfigsR>(configs);
  Frames(1);
  (void)flipFlops;
  EXPECT_EQ(manager->GetBonusVehicle(), hoverboard);
  hoverboard->SetTimeRemain(20);
  EXPECT_EQ(manager->GetBonusVehicle(), nullptr);
}

}  // namespace
