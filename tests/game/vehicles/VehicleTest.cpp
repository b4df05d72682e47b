// The player's rides: a ground vehicle on land and a water vehicle at sea, their speed, catch
// bonus and marker height, loans and rewards, the jump's hiding and the grow-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/profile/RewardDataR.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace {

using VehicleTest = VehicleFixture;

// Walks one player across the shore and back, so each step starts from the state the last one
// left; the second entry into the sea shows that a ride returned to the pool can be shown again.
TEST_F(VehicleTest, ANewProfileRidesTheDefaultsAndSwapsThemAtTheShore) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  struct Step {
    const char* what;
    void (VehicleFixture::*act)();
    std::string ride;
    VehicleType kind;
  };
  const Step steps[] = {
      {"at the start", nullptr, "flip_flops", VehicleType::Ground},
      {"into the sea", &VehicleFixture::EnterSea, "swim_ring", VehicleType::Water},
      {"out again", &VehicleFixture::ExitSea, "flip_flops", VehicleType::Ground},
      {"and in once more", &VehicleFixture::EnterSea, "swim_ring", VehicleType::Water},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The first step has no action and checks what the spawn itself left, so the null member
    // pointer must be skipped: calling through it is undefined.
    if (s.act) (this->*s.act)();
    Frames(1);
    EXPECT_EQ(Ride(), s.ride);
    EXPECT_EQ(rides->CurrentVehicleType, s.kind);
    // The component's class has to agree with the kind. A missing ride would also cast to null and
    // pass on land, which is why the ride's ID is checked first.
    EXPECT_EQ(dynamic_cast<WaterVehicleR*>(rides->CurrentVehicle.Get()) != nullptr, s.kind == VehicleType::Water);
    // One ride shown at a time: the other went back to the pool.
    int shown = 0;
    for (VehicleR* v : world.FindObjectsOfType<VehicleR>())
      if (v->gameObject()->ActiveInHierarchy() && !v->IsInPool()) ++shown;
    EXPECT_EQ(shown, 1);
  }
}

// One catalog ride, looked up by its ID, and the speed upgrade level it is ridden at.
struct RideCase {
  const char* id;
  int upgradeLevel;
};

class RideStatsTest : public VehicleFixture, public ::testing::WithParamInterface<RideCase> {};

// Whatever is ridden sets the speed through its booster and the upgrade level, takes its share
// off catch times, carries the marker at its height and plays its riding animation.
TEST_P(RideStatsTest, TheRideSetsSpeedCatchTimeMarkerAndAnimation) {
  const RideCase& c = GetParam();
  VehicleDataR* record = Rec(c.id);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(SpawnPlayer(), nullptr);
  // The level is set while the default ride is still in use, so the speed checked below must
  // combine the new ride's booster with a level that was there before it.
  player->Mover()->SetUpgradeLevel(c.upgradeLevel);
  // A water ride is only shown at sea. Without this step the player would keep the ground default
  // and the ID check below would stop the test.
  if (record->vehicleType == VehicleType::Water) EnterSea();
  rides->SetVehicle(record->vehicleType, record);
  Frames(1);
  ASSERT_EQ(Ride(), c.id);
  // Speed is the booster's base plus one step per level: kick_scooter at level 3 gets its base and
  // three steps, flip_flops at level 0 the base alone.
  EXPECT_FLOAT_EQ(player->Mover()->movementSpeed(),
                  record->SpeedBooster.boostValue + record->SpeedBooster.levelIncreaseValue * static_cast<float>(c.upgradeLevel));
  EXPECT_FLOAT_EQ(player->Catcher()->ReduceTimeCatch(), record->ReduceTimeCatch);
  EXPECT_FLOAT_EQ(MarkerHeight(), record->MaxYPos);
  EXPECT_EQ(rides->CurrentVehicle->transform()->Parent(), rides->GetVehicleParent(record->Slot));
  // The animator keeps a separate integer for each kind, so the ride's animation number is read
  // from the one that belongs to its kind.
  const char* param = record->vehicleType == VehicleType::Water ? "WaterVehicleID" : "GroundVehicleID";
  EXPECT_EQ(player->AnimationController()->GetComponent<engine::Animator>()->GetInteger(param), record->AnimationID);
  // A catch in progress still slows every ride down to the catching pace.
  player->Mover()->IsCatchingFish = true;
  // The flag replaces the ride's speed altogether, so it is raised only after the booster speed
  // has been checked.
  EXPECT_FLOAT_EQ(player->Mover()->movementSpeed(), 6.0f);
}

// Three ground and three water rides. Both defaults run at level 0, where the level term drops
// out; the others run at different levels so that a wrong factor shows.
INSTANTIATE_TEST_SUITE_P(Catalog, RideStatsTest,
                         ::testing::Values(RideCase{"flip_flops", 0}, RideCase{"kick_scooter", 3}, RideCase{"hoverboard", 8},
                                           RideCase{"swim_ring", 0}, RideCase{"paddle_board", 2}, RideCase{"jet_ski", 5}));

// Reads the catalog and the templates directly, without spawning a player. A record and its
// template must point at each other: the record by resource path, the template by its data
// reference.
TEST_F(VehicleTest, TheCatalogHasTwoRidesOfEachKindBeyondTheDefaultsWithTheirOwnLooks) {
  for (VehicleType kind : {VehicleType::Ground, VehicleType::Water}) {
    SCOPED_TRACE(VehicleTypeName(kind));
    int count = 0;
    // Starts empty for each kind, so looks are compared among ground rides and among water rides,
    // not between the two.
    std::vector<std::string> models;
    for (const auto& ref : catalog->Datas) {
      const VehicleDataR* v = ref.Get();
      ASSERT_NE(v, nullptr);
      if (v->vehicleType != kind) continue;
      ++count;
      engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(v->Model);
      ASSERT_NE(tmpl, nullptr) << v->ID;
      VehicleR* ride = tmpl->GetComponent<VehicleR>();
      ASSERT_NE(ride, nullptr) << v->ID;
      EXPECT_EQ(ride->data.Get(), v) << v->ID;
      EXPECT_EQ(dynamic_cast<WaterVehicleR*>(ride) != nullptr, kind == VehicleType::Water) << v->ID;
      EXPECT_GT(v->SpeedBooster.boostValue, 0) << v->ID;
      // Compares with the models met earlier in the list, which covers each pair of the kind once.
      for (const std::string& m : models) EXPECT_NE(m, v->Model);
      models.push_back(v->Model);
    }
    EXPECT_GE(count, 3) << "a default and two more";
    ASSERT_NE(catalog->GetDefaultVehicle(kind), nullptr);
    EXPECT_EQ(catalog->GetDefaultVehicle(kind)->vehicleType, kind);
  }
}

// Stored default IDs and the ride expected on land and then at sea; "on foot" is what Ride() gives
// when there is none.
struct LostCase {
  const char* what;
  const char* groundID;  // stored default IDs; empty: the catalog's own
  const char* waterID;
  std::string onLand, atSea;
};

class LostVehicleTest : public VehicleFixture, public ::testing::WithParamInterface<LostCase> {};

// A stored ID the catalog no longer has (an older save, a renamed ride) leaves the player on foot
// in that kind, at the plain walking speed, with full catch times.
TEST_P(LostVehicleTest, AStoredIDThatNamesNoRecordKeepsThePlayerOnFoot) {
  const LostCase& c = GetParam();
  // The IDs are stored before the spawn, so they are in place when the first ride is chosen. Both
  // keys share the GROUND prefix and differ only in the suffix; an empty ID leaves its key
  // unwritten.
  if (*c.groundID) prefs->SetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Ground", c.groundID);
  if (*c.waterID) prefs->SetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Water", c.waterID);
  engine::LogCapture log;
  ASSERT_NE(SpawnPlayer(), nullptr);
  // Land comes first because the same player then walks into the sea, so one lost kind is also
  // seen not to disturb the other.
  for (bool atSea : {false, true}) {
    SCOPED_TRACE(atSea ? "at sea" : "on land");
    if (atSea) EnterSea();
    Frames(1);
    const std::string& expected = atSea ? c.atSea : c.onLand;
    EXPECT_EQ(Ride(), expected);
    // The fallback values are checked only when no ride is expected; with a ride, speed and marker
    // height come from its record.
    if (expected == "on foot") {
      EXPECT_FLOAT_EQ(player->Mover()->movementSpeed(), 10.0f);
      EXPECT_FLOAT_EQ(player->Catcher()->ReduceTimeCatch(), 0.0f);
      EXPECT_FLOAT_EQ(MarkerHeight(), 2.4f) << "the marker's own height";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LostVehicleTest,
                         ::testing::Values(LostCase{"both known", "", "", "flip_flops", "swim_ring"},
                                           LostCase{"ground unknown", "scrapped_cart", "", "on foot", "swim_ring"},
                                           LostCase{"water unknown", "", "old_raft", "flip_flops", "on foot"},
                                           LostCase{"both unknown", "x", "y", "on foot", "on foot"}));

// The record names a template that cannot be loaded. The player must end up with no ride instead
// of keeping the old one, and a later change to the default must still work.
TEST_F(VehicleTest, ARecordWithoutATemplateLeavesThePlayerOnFoot) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  VehicleDataR ghost;
  ghost.ID = "ghost";
  ghost.Model = "Templates/Vehicles/no_such_ride";
  engine::LogCapture log;
  rides->SetVehicle(VehicleType::Ground, &ghost);
  Frames(1);
  EXPECT_EQ(Ride(), "on foot");
  EXPECT_FLOAT_EQ(player->Mover()->movementSpeed(), 10.0f);
  EXPECT_TRUE(log.Contains("ghost")) << log.Joined();
  rides->ChangeToDefaultVehicle(VehicleType::Ground);
  EXPECT_EQ(Ride(), "flip_flops");
}

// Separates the default, which is stored, from a loan, which is not. Either kind can be changed
// anywhere, but the change shows only where that kind is ridden: paddle_board waits on land,
// hoverboard waits at sea.
TEST_F(VehicleTest, AWaterRewardOnLandWaitsForTheSeaAndALoanEndingAtSeaEndsAtOnce) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string ride, waterDefault;
  };
  const Step steps[] = {
      {"a water reward on land", [&] { catalog->SetDefaultVehicleID(VehicleType::Water, Rec("paddle_board")); }, "flip_flops",
       "paddle_board"},
      {"into the sea", [&] { EnterSea(); }, "paddle_board", "paddle_board"},
      {"a loan at sea", [&] { rides->SetVehicle(VehicleType::Water, Rec("jet_ski")); }, "jet_ski", "paddle_board"},
      {"the loan ends", [&] { rides->ChangeToDefaultVehicle(VehicleType::Water); }, "paddle_board", "paddle_board"},
      {"a ground loan at sea", [&] { rides->SetVehicle(VehicleType::Ground, Rec("hoverboard")); }, "paddle_board", "paddle_board"},
      {"ashore", [&] { ExitSea(); }, "hoverboard", "paddle_board"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // No frame runs between the action and this check, so a change of ride has to be complete when
    // the call returns.
    EXPECT_EQ(Ride(), s.ride);
    ASSERT_NE(rides->GetDefaultVehicle(VehicleType::Water), nullptr);
    EXPECT_EQ(rides->GetDefaultVehicle(VehicleType::Water)->ID, s.waterDefault);
  }
  // The stored ID is still the reward's although jet_ski was ridden in between: a loan must never
  // reach the save.
  EXPECT_EQ(prefs->GetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Water", ""), "paddle_board");
}

// The login calendar's ride is the player's for good: it is ridden at once and kept by the save.
TEST_F(VehicleTest, TheCalendarsRideRewardPutsThePlayerOnItForGood) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  auto reward = engine::Resources::Load<VehicleRewardDataR>("Datas/DailyRewards/Hoverboard");
  ASSERT_TRUE(reward);
  ASSERT_TRUE(reward->vehicle);
  EXPECT_TRUE(reward->Claim());
  EXPECT_EQ(Ride(), "hoverboard");
  // No upgrade level is set in this test, so the expected speed is the booster's base with no
  // level term.
  EXPECT_FLOAT_EQ(player->Mover()->movementSpeed(), Rec("hoverboard")->SpeedBooster.boostValue);
  EXPECT_EQ(prefs->GetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Ground", ""), "hoverboard");
  // Riding the hoverboard could still be a loan. Only coming back to it after another loan has
  // ended proves that it became the default.
  rides->SetVehicle(VehicleType::Ground, Rec("kick_scooter"));  // a loan, then its end
  rides->ChangeToDefaultVehicle(VehicleType::Ground);
  EXPECT_EQ(Ride(), "hoverboard");
}

TEST_F(VehicleTest, TheRideHidesInTheAirAndComesBackOnLanding) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  // Keeps the object itself, so the checks below show that the same ride is switched off and on
  // again, not replaced.
  VehicleR* ride = rides->CurrentVehicle.Get();
  ASSERT_NE(ride, nullptr);
  player->environtmentChecker()->OnEnterAir();
  EXPECT_FALSE(ride->gameObject()->ActiveSelf());
  player->environtmentChecker()->OnExitAir();
  EXPECT_TRUE(ride->gameObject()->ActiveSelf());
  // Falling into the sea: hidden over the water, then the ring shows up at once.
  player->environtmentChecker()->OnEnterAir();
  EnterSea();
  player->environtmentChecker()->OnExitAir();
  // The ride was swapped while the player was in the air, so it is fetched anew; the earlier
  // pointer belongs to the ground ride.
  ASSERT_NE(rides->CurrentVehicle.Get(), nullptr);
  EXPECT_TRUE(rides->CurrentVehicle->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(Ride(), "swim_ring");
}

TEST_F(VehicleTest, EachNewRideGrowsToOvershootAndSettlesWithinFourTenths) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  EnterSea();
  VehicleR* ride = rides->CurrentVehicle.Get();
  ASSERT_NE(ride, nullptr);
  struct Sample {
    float at, scale, tolerance;
  };
  // The tolerance is widest where the scale moves fastest: from 0 to 1.2 in 0.2 s is 6 per second
  // on average, so a timing error of 0.01 s already shifts it by 0.06.
  const Sample samples[] = {{0.0f, 0.0f, 1e-4f}, {0.1f, 0.6f, 0.06f}, {0.2f, 1.2f, 0.02f}, {0.3f, 1.1f, 0.03f}, {0.45f, 1.0f, 1e-4f}};
  float t = 0;
  for (const Sample& s : samples) {
    // Advances only by the difference to the previous sample, for example 0.15 s from 0.3 to 0.45,
    // so the times in the table count from the ride's appearance.
    Seconds(s.at - t);
    t = s.at;
    EXPECT_NEAR(ride->transform()->LocalScale().x, s.scale, s.tolerance) << "at " << s.at << " s";
  }
}

TEST_F(VehicleTest, TheDebugKeysCycleEachListFromItsSecondRide) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  engine::Input& input = engine::Input::Of(world);
  // V goes down a frame before the digit, so it is already held when the digit arrives. Both are
  // released with a frame of their own, or the next press would not count as a new one.
  const auto press = [&](engine::KeyCode digit) {
    input.QueueKey(engine::KeyCode::V, true);
    Frames(1);
    input.QueueKey(digit, true);
    Frames(1);
    input.QueueKey(digit, false);
    input.QueueKey(engine::KeyCode::V, false);
    Frames(1);
  };
  // The first entry is already being ridden, so cycling starts at the second; the third press
  // wraps round to the default.
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    press(engine::KeyCode::Alpha1);
    seen.push_back(Ride());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"kick_scooter", "hoverboard", "flip_flops"}));
  // The key does choose a water ride on land, but it stays out of sight until the player enters
  // the sea, where the second of its list appears.
  press(engine::KeyCode::Alpha2);
  EXPECT_EQ(Ride(), "flip_flops") << "a water ride waits for the sea";
  EnterSea();
  EXPECT_EQ(Ride(), "paddle_board");
}

}  // namespace
