// Vehicles to borrow over made-up rides: a water point reads the water list, and the manager's
// own vehicle offer skips the default ride and one already running. The points over the game's
// own rides are tested with the vehicles.
#include <memory>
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
  // The world gets only a raw pointer to the catalog; the fixture keeps the owning one.
  BonusVehicleTest() {
    catalog = std::make_shared<ListVehicleDataR>();
    world.SetService<ListVehicleDataR>(catalog.get());
    configs = std::make_shared<BonusItemConfigsR>();
  }
  // The catalog is a member of this class and dies before the world in the base, so the service is
  // cleared first. Otherwise the world would be left with a dangling pointer.
  ~BonusVehicleTest() override { world.SetService<ListVehicleDataR>(nullptr); }

  // A vehicle of the catalog and the bonus that lends it, in the list of its type.
  BonusVehicleDataR* Ride(const std::string& id, VehicleType type) {
    auto vehicle = std::make_shared<VehicleDataR>();
    vehicle->ID = id;
    vehicle->vehicleType = type;
    // The vehicle goes into the catalog and its bonus into the water or ground list of the
    // configs. Both refer to the same record, so an ID set here is seen from either side.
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
    // The type's name is appended to the key, so ground and water each keep their own default,
    // although the constant's name mentions only ground.
    prefs->SetString(ListVehicleDataR::DEFAULT_GROUND_VEHICLE_ID_KEY + VehicleTypeName(type), id);
  }
  // The manager with its lists is made before the point, which has its offer ready after a single
  // frame.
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

TEST_F(BonusVehicleTest, APointOfTheWaterTypeReadsTheWaterList) {
  Ride("flip_flops", VehicleType::Ground);
  Ride("jet_ski", VehicleType::Water);
  Ride("speed_boat", VehicleType::Water);
  // With the jet ski as default, one water ride is left, so the random choice has a single
  // outcome. An offer of flip_flops would mean the ground list was read.
  Default(VehicleType::Water, "jet_ski");
  GetRandomVehiclePointR* point = Point(VehicleType::Water);
  ASSERT_NE(point->Offered(), nullptr);
  EXPECT_EQ(point->Offered()->BonusVehicle->ID, "speed_boat");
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
  // Of two ground rides one is the default, which again leaves a single candidate.
  EXPECT_EQ(manager->GetBonusVehicle(), hoverboard);
  // Time left on the record marks the ride as running. With the other one being the default,
  // nothing remains to offer and the answer is null.
  hoverboard->SetTimeRemain(20);
  EXPECT_EQ(manager->GetBonusVehicle(), nullptr);
}

}  // namespace
