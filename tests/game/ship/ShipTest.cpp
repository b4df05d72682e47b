// The boat: its stick handling, roll and engine, and a trip from the ship point to the dock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/common/PoolObjects.h"
#include "game/flow/Configs.h"
#include "game/flow/Constants.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/FishCatcherR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/ship/BoatEngineR.h"
#include "game/ship/GetShipPointR.h"
#include "game/ship/ShipDockPointR.h"
#include "game/ship/ShipMoverR.h"
#include "game/ship/ShipR.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test starts with a docked boat at {0, 0, 40} in a world of its own. Single steps of the
// mover or the engine are called directly where one sum is checked, and whole frames are run where
// the parts have to work together.
class ShipTest : public ::testing::Test {
 protected:
  // The services come before the boat, since MakeShip already runs a frame.
  ShipTest() {
    world.MakeCurrent();
    engine::PhysicsWorld::Of(world);
    engine::TweenSystem::Of(world);
    world.Emplace<engine::PrefsStore>();  // memory only
    engine::Input::Of(world);
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    ship = MakeShip("Boat", {0, 0, 40});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  // A boat: hull pieces under a turning graphic, an engine at the stern, a catcher and a hum.
  ShipR* MakeShip(const char* name, engine::Vector3 at) {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::CharacterBody>();
    auto* mover = g->AddComponent<ShipMoverR>();
    engine::GameObject* graphic = world.CreateGameObject("Graphic", g->transform());
    engine::GameObject* hull = world.CreateGameObject("Hull", graphic->transform());
    engine::GameObject* engine = world.CreateGameObject("Engine", hull->transform());
    engine->AddComponent<BoatEngineR>();
    // The graphic carries the heading and the hull inside it the roll, so the two rotations stay
    // apart. The engine sits under the hull, leans with it and adds its own yaw.
    mover->graphic = graphic->transform();
    mover->boat = hull->transform();
    mover->baseMovementSpeed = 8;
    mover->engineSound = g->AddComponent<engine::AudioSource>();
    engine::GameObject* catcher = world.CreateGameObject("Catcher", g->transform());
    // The catch volume is a trigger on a child object, so it can reach the dock before the boat's
    // own body does.
    catcher->AddComponent<engine::SphereCollider>()->isTrigger = true;
    catcher->AddComponent<FishCatcherR>();
    engine::GameObject* skipper = world.CreateGameObject("Skipper", g->transform());
    auto* s = g->AddComponent<ShipR>();
    s->mover = mover;
    s->playerModel = skipper;
    world.EndConstruction();
    Frames(1);
    return s;
  }

  PlayerR* MakePlayer() {
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->AddComponent<engine::CharacterBody>();
    PlayerR* p = g->AddComponent<PlayerR>();
    // The trip test counts from these six places up to nine and back.
    p->MainBagData()->SetCapacity(6);
    return p;
  }

  ShipDockPointR* MakeDock(ShipR* main) {
    engine::GameObject* g = world.CreateGameObject("Dock");
    g->transform()->SetPosition({5, 0, 30});
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* dock = g->AddComponent<ShipDockPointR>();
    dock->mainShip = main;
    return dock;
  }

  ShipMoverR& Mover() { return *ship->Mover(); }

  engine::World world;
  ShipR* ship = nullptr;
};

TEST_F(ShipTest, ADockedBoatIgnoresTheStickAndHidesItsSkipper) {
  EXPECT_FALSE(ship->IsActiving);
  EXPECT_FALSE(Mover().IsActive);
  EXPECT_FALSE(ship->Catcher()->IsActiving());
  EXPECT_FALSE(ship->playerModel->ActiveSelf());
  // The stick's event goes out to docked boats as well, so the boat itself has to ignore it.
  ControlPositionJoyStick::OnChangeMoveInput({1, 0});
  EXPECT_EQ(Mover().movementSpeedInput, 0);
}

TEST_F(ShipTest, InputInsideTheDeadZoneChangesNeitherHeadingNorRollButSetsTheSpeedInput) {
  ship->Active(true, false);
  const engine::Quaternion before = Mover().targetRotation;
  // The length of this input is sqrt(2 * 0.005 * 0.005) = 0.00707. It still arrives as the speed
  // input, although it is too small to steer by.
  ControlPositionJoyStick::OnChangeMoveInput({0.005f, 0.005f});
  EXPECT_EQ(Mover().targetRotation, before);
  EXPECT_EQ(Mover().outerForce, 0);
  EXPECT_NEAR(Mover().movementSpeedInput, 0.00707f, 1e-4);
  EXPECT_EQ(Mover().Engine()->targetYAngle, 0);
  // Past the dead zone the heading follows the stick and the turn kicks the roll.
  ControlPositionJoyStick::OnChangeMoveInput({1, 0});
  EXPECT_NEAR(engine::math::Angle(Mover().targetRotation, engine::math::LookRotation({1, 0, 0})), 0, 1e-3);
  EXPECT_NE(Mover().outerForce, 0);
  ControlPositionJoyStick::OnChangeMoveInput({0, 0});
}

TEST_F(ShipTest, WhileCatchingTheBoatSailsAtTheCatchSpeed) {
  EXPECT_EQ(Mover().speed(), 8);
  Mover().IsCatchingFish = true;
  EXPECT_EQ(Mover().speed(), AquariumConfigsR{}.CatchMoveSpeed);
}

TEST_F(ShipTest, SteeringToTheOppositeWayStopsForwardMotionUntilTheHullHasTurned) {
  // The factor falls as the angle between the hull and the wanted heading grows, and it scales the
  // way made forward.
  EXPECT_EQ(ShipMoverR::HeadingFactor(0), 1);
  EXPECT_EQ(ShipMoverR::HeadingFactor(90), 0.5f);
  EXPECT_EQ(ShipMoverR::HeadingFactor(180), 0);
  ship->Active(true, false);
  Mover().graphic->SetLocalRotation(engine::math::LookRotation({0, 0, 1}));
  // Throttle and input are both set to full, so only the heading factor can hold the boat back.
  Mover().movementSpeed = 1;
  Mover().movementSpeedInput = 1;
  Mover().targetRotation = engine::math::LookRotation({0, 0, -1});
  const engine::Vector3 before = ship->transform()->Position();
  Mover().Step(kFrame);
  EXPECT_NEAR(glm::distance(ship->transform()->Position(), before), 0, 1e-3);
  // Facing the heading it makes full way: speed × frame time.
  Mover().graphic->SetLocalRotation(Mover().targetRotation);
  const engine::Vector3 from = ship->transform()->Position();
  // One step at full way covers 8 / 60 = 0.133 units, and the height must stay as it was.
  Mover().Step(kFrame);
  EXPECT_NEAR(glm::distance(ship->transform()->Position(), from), 8 * kFrame, 0.02f);
  EXPECT_EQ(ship->transform()->Position().y, from.y);
}

TEST_F(ShipTest, TheRollImpulseIsClampedAndTheSwingDiesOutAlsoWhenDocked) {
  ship->Active(true, false);
  // Both pushes lie far past the limit, and the second has to carry the force from the upper limit
  // all the way to the lower one.
  Mover().ChangeZAngle(1e6f);
  EXPECT_FLOAT_EQ(Mover().outerForce, ShipMoverR::OUTER_FORCE_CLAMP);
  Mover().ChangeZAngle(-1e7f);
  EXPECT_FLOAT_EQ(Mover().outerForce, -ShipMoverR::OUTER_FORCE_CLAMP);
  // Docking must not freeze the hull: the roll goes on from the force the turn left behind.
  ship->Active(false, false);
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    Mover().StepRoll(kFrame);
    largest = std::max(largest, std::abs(Mover().zAngle));
  }
  EXPECT_GT(largest, 1) << "the hull leans into the turn";
  // DeltaAngle compares modulo a full turn, because the Euler angle may come back as 359 where
  // zAngle holds -1.
  EXPECT_NEAR(engine::math::DeltaAngle(engine::math::ToEuler(Mover().boat->LocalRotation()).z, Mover().zAngle), 0, 0.01f);
  // A slow swell: the swing fades over minutes, not seconds.
  for (int i = 0; i < 60 * 600; ++i) Mover().StepRoll(kFrame);
  EXPECT_LT(std::abs(Mover().zAngle), 0.2f) << "the swing is damped";
}

TEST_F(ShipTest, TheEngineYawStaysInItsRangeAndDriftsBackToBalance) {
  BoatEngineR& e = *Mover().Engine();
  // The limits apply to the target angle. Without further input the target drifts back to balance
  // and yAngle follows it; 1000 steps of 0.02 give them 20 seconds. The transform is turned by
  // yAngle, not by the target.
  e.OnChangeAngle(500);
  EXPECT_EQ(e.targetYAngle, e.maxAngle);
  e.OnChangeAngle(-5000);
  EXPECT_EQ(e.targetYAngle, e.minAngle);
  for (int i = 0; i < 50 * 20; ++i) e.Step(0.02f);
  EXPECT_NEAR(e.targetYAngle, e.balanceAngle, 0.01f);
  EXPECT_NEAR(e.yAngle, e.balanceAngle, 0.05f);
  EXPECT_NEAR(engine::math::ToEuler(e.transform()->LocalRotation()).y, e.yAngle, 0.01f);
}

TEST_F(ShipTest, TheEngineHumRisesWithTheThrottleWithinItsRangeAndIsSilentDocked) {
  engine::AudioSource& hum = *Mover().engineSound;
  EXPECT_EQ(hum.volume, 0);
  ship->Active(true, false);
  struct Case {
    float speed;
    float pitch;
    float volume;
  };
  const ShipMoverR& m = Mover();
  // A throttle outside 0 to 1 is clamped: 3 sounds like 1, and -1 sounds like 0.
  for (const Case& c : {Case{0, m.minEnginePitch, m.minEngineVolume}, Case{1, m.maxEnginePitch, m.maxEngineVolume},
                        Case{3, m.maxEnginePitch, m.maxEngineVolume}, Case{-1, m.minEnginePitch, m.minEngineVolume}}) {
    Mover().movementSpeed = c.speed;
    EXPECT_FLOAT_EQ(m.EnginePitch(), c.pitch) << c.speed;
    EXPECT_FLOAT_EQ(m.EngineVolume(), c.volume) << c.speed;
  }
  Mover().movementSpeed = 0;
  // Only the input is set. The throttle has to climb from 0 during the 60 frames, which puts the
  // pitch strictly between its limits.
  Mover().movementSpeedInput = 0.5f;
  Frames(60);
  EXPECT_GT(hum.pitch, m.minEnginePitch);
  EXPECT_LT(hum.pitch, m.maxEnginePitch);
  EXPECT_GT(hum.volume, m.minEngineVolume);
  ship->Active(false, false);
  EXPECT_EQ(hum.volume, 0);
}

TEST_F(ShipTest, ATripAddsThreeBagPlacesAndTheDockTakesThemBackAndReturnsThePlayer) {
  PlayerR* player = MakePlayer();
  ShipDockPointR* dock = MakeDock(ship);
  engine::GameObject* pointObject = world.CreateGameObject("Ship Point");
  auto* point = pointObject->AddComponent<GetShipPointR>();
  point->ship = ship;
  point->dockPoint = dock;
  Frames(1);

  // The bag is shared, not copied: the boat points to the player's own bag, whose 6 places become
  // 9 for the trip.
  point->GetBonus(player);
  EXPECT_FALSE(player->IsActiving);
  EXPECT_FALSE(player->gameObject()->ActiveSelf());
  EXPECT_TRUE(ship->IsActiving);
  EXPECT_TRUE(ship->playerModel->ActiveSelf());
  EXPECT_EQ(ship->MainBagData(), player->MainBagData());
  EXPECT_EQ(player->MainBagData()->Capacity(), 9);
  EXPECT_TRUE(ship->Catcher()->IsActiving());
  EXPECT_EQ(ship->Catcher()->ReduceTimeCatch(), ship->reduceTimeCatch);
  // Without a check that the boat is already out, this call would raise the capacity to 12.
  point->GetBonus(player);  // the boat is out already
  EXPECT_EQ(player->MainBagData()->Capacity(), 9);

  // Another boat, or this one docked, is not the trip's end.
  ShipR* other = MakeShip("Other Boat", {20, 0, 40});
  other->Active(true, false);
  // The dock reacts to its own mainShip, so another boat changes nothing even while it is active.
  dock->OnTriggerEnter(*other->GetComponent<engine::CharacterBody>());
  EXPECT_TRUE(ship->IsActiving);
  EXPECT_FALSE(player->IsActiving);

  // The boat's catch volume reaching into the berth is not the boat coming home.
  dock->OnTriggerEnter(*ship->Catcher()->GetComponent<engine::SphereCollider>());
  EXPECT_TRUE(ship->IsActiving);
  dock->OnTriggerEnter(*ship->GetComponent<engine::CharacterBody>());
  EXPECT_TRUE(player->IsActiving);
  EXPECT_TRUE(player->gameObject()->ActiveSelf());
  EXPECT_FALSE(ship->IsActiving);
  EXPECT_FALSE(ship->Catcher()->IsActiving());
  EXPECT_EQ(player->MainBagData()->Capacity(), 6);
  // The player and the bag change at once on contact, while the boat is given 40 frames, two
  // thirds of a second, to reach the dock's position.
  Frames(40);
  EXPECT_NEAR(ship->transform()->Position().x, 5, 1e-3) << "the boat glides onto the dock";
  EXPECT_NEAR(ship->transform()->Position().z, 30, 1e-3);
  EXPECT_EQ(ship->transform()->Position().y, 0);

  // Touching the dock again must not take back another three places, which would leave 3.
  dock->OnTriggerEnter(*ship->GetComponent<engine::CharacterBody>());  // docked already
  EXPECT_EQ(player->MainBagData()->Capacity(), 6);
}

TEST_F(ShipTest, ADestroyedBoatNoLongerListensToTheStick) {
  // The event is static and not tied to one world, so the count is compared with its value before
  // the second boat, not with a fixed number. A boat adds one listener and has to remove it when
  // destroyed, or the stick would call into a dead object.
  const size_t before = ControlPositionJoyStick::OnChangeMoveInput.Count();
  ShipR* other = MakeShip("Other Boat", {20, 0, 40});
  EXPECT_EQ(ControlPositionJoyStick::OnChangeMoveInput.Count(), before + 1);
  world.DestroyImmediate(other->gameObject());
  EXPECT_EQ(ControlPositionJoyStick::OnChangeMoveInput.Count(), before);
  ControlPositionJoyStick::OnChangeMoveInput({1, 0});  // nothing left to reach
}

}  // namespace
