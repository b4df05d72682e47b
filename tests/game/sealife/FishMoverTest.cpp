/*
 * Checks how a creature picks its speed and heading, moves by a step and leaps. Flags for fleeing
 * and turning back choose the speed and turn rate, while headings are stored as a target rotation
 * that each move step turns towards. Random headings, escapes and leaps are each held back by a
 * timed caller, so tests open or close that caller by setting its next time. Leaps run over
 * several frames and can be cut short by switching the creature off.
 */
#include <cmath>

#include "SeaLifeFixture.h"
#include "game/flow/GameManagerR.h"

namespace {

class FishMoverTest : public SeaLifeFixture {
 protected:
  // The box reaches 20 to each side on x and z, and the surface lies at 0, one above where the
  // creatures start.
  FishPoolR* Sea() { return MakePool({0, -1, 0}, {{{0, 0, 0}, {40, 2, 40}}}, 0); }
  static float Length(const engine::Quaternion& q) { return std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z); }
};

TEST_F(FishMoverTest, TurningBackWinsOverFleeingWhichWinsOverTheBaseSpeed) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  FishMoverR* m = fish->Mover();
  const float base = FishMoverR::DefaultBaseSpeed;
  struct Case {
    bool escaping, turningBack;
    float speed, rotation;
  };
  // The last row is the one that settles priority: with both flags set, the values are those of
  // turning back, 0.8 and 3, not the 0.65 and 4 of fleeing.
  const Case cases[] = {
      {false, false, base * 0.5f, 1.0f},
      {true, false, base * 0.65f, 4.0f},
      {false, true, base * 0.8f, 3.0f},
      {true, true, base * 0.8f, 3.0f},
  };
  for (const Case& c : cases) {
    m->SetEscapeState(c.escaping);
    m->SetTurningBackState(c.turningBack);
    EXPECT_FLOAT_EQ(m->MoveSpeed(), c.speed) << c.escaping << c.turningBack;
    EXPECT_FLOAT_EQ(m->RotationSpeed(), c.rotation) << c.escaping << c.turningBack;
  }
}

TEST_F(FishMoverTest, TheCatchSpeedOfTheGameSetsTheBaseAndARetuneReachesEveryCreature) {
  FishR* a = MakeFish(Sea(), {0, -1, 0});
  FishR* b = MakeFish(Sea(), {5, -1, 0});
  auto configs = std::make_shared<AquariumConfigsR>();
  configs->CatchMoveSpeed = 10;
  world.BeginConstruction();
  auto* gm = world.CreateGameObject("Game")->AddComponent<GameManagerR>();
  // The configs are assigned before construction ends, yet creatures that already exist keep their
  // old base until the event is raised.
  gm->configs = engine::AssetRef<AquariumConfigsR>(configs);
  world.EndConstruction();
  EXPECT_FLOAT_EQ(a->Mover()->MoveSpeed(), FishMoverR::DefaultBaseSpeed * 0.5f);  // not yet re-tuned
  GameManagerR::OnChangeFishConfig();
  // The new base of 10 times the free-swimming share of 0.5.
  EXPECT_FLOAT_EQ(a->Mover()->MoveSpeed(), 5);
  EXPECT_FLOAT_EQ(b->Mover()->MoveSpeed(), 5);
}

TEST_F(FishMoverTest, ADestroyedMoverNoLongerListensForRetunes) {
  // The event is static and may hold other listeners, so the counts are compared with this
  // starting value rather than with zero.
  const size_t before = GameManagerR::OnChangeFishConfig.Count();
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  EXPECT_EQ(GameManagerR::OnChangeFishConfig.Count(), before + 1);
  world.DestroyImmediate(fish->gameObject());
  EXPECT_EQ(GameManagerR::OnChangeFishConfig.Count(), before);
  GameManagerR::OnChangeFishConfig();  // nothing left to reach
}

TEST_F(FishMoverTest, HeadingsHaveNoRollAndAreUnitRotations) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  FishMoverR* m = fish->Mover();
  // A creature tilted in a tank: its forward points up and sideways.
  fish->transform()->SetEulerAngles({-50, 30, 25});
  for (int i = 0; i < 20; ++i) {
    // Reopens the caller in each round; otherwise it could refuse the later calls and the loop
    // would test one heading over and over.
    m->randomMoveCaller.SetNextTime(-1);
    m->RandomDirection();
    const engine::Quaternion q = m->TargetRotation();
    EXPECT_FLOAT_EQ(q.z, 0);
    EXPECT_NEAR(Length(q), 1, 1e-5);
  }
  // The target is at the creature's own height, so the heading must be level along +x whatever
  // tilt the creature has now.
  m->MoveToWard({10, -1, 0});
  const engine::Vector3 f = m->TargetRotation() * engine::math::Forward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.y, 0, 1e-5);
}

TEST_F(FishMoverTest, EscapeHeadsAwayFromTheOtherOnlyWhenItsCallerAllows) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  FishMoverR* m = fish->Mover();
  m->escapeCaller.timeDelay = 1;
  // A next time in the past lets the first escape through. That call books the next one a second
  // later, so the second call in the same frame is refused.
  m->escapeCaller.SetNextTime(-1);
  m->Escape({0, -1, -5});  // the fisherman behind: flee along +z
  EXPECT_NEAR((m->TargetRotation() * engine::math::Forward).z, 1, 1e-5);
  m->Escape({-5, -1, 0});  // too soon: the heading stays
  // Had the second escape been accepted, the heading would have turned to +x and z would be near
  // 0.
  EXPECT_NEAR((m->TargetRotation() * engine::math::Forward).z, 1, 1e-5);
}

TEST_F(FishMoverTest, AMoveStepGoesForwardAtTheSpeedAndTurnsTowardsTheTarget) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  FishMoverR* m = fish->Mover();
  fish->transform()->SetEulerAngles({0, 0, 0});
  m->MoveToWard({10, -1, 0});
  world.time.deltaTime = 0.5f;
  // Called directly with a delta of half a second, so one step is tested without running frames.
  // The position moves along +z before the turn takes effect.
  m->UpdateMove({0, -1, 0});
  const engine::Vector3 p = fish->transform()->Position();
  EXPECT_NEAR(p.z, m->MoveSpeed() * 0.5f, 1e-4);  // along the old forward
  const engine::Vector3 f = fish->transform()->Forward();
  // Halfway from +z to +x is 45 degrees, where x and z are both about 0.7.
  EXPECT_GT(f.x, 0.3f);  // halfway round (factor 1.0 x 0.5)
  EXPECT_GT(f.z, 0.3f);
}

TEST_F(FishMoverTest, LeapConditions) {
  config->CanSlide = true;
  config->JumpDistance = 4;
  struct Case {
    const char* name;
    bool canSlide, free, callerReady;
    engine::Vector3 from;
    bool leaps;
  };
  // Each later row breaks one condition of the first. In the last, a leap of 4 from z = 17 would
  // land at 21, past the box edge at 20.
  const Case cases[] = {
      {"all met", true, true, true, {0, -1, 0}, true},
      {"kind does not leap", false, true, true, {0, -1, 0}, false},
      {"in a tank", true, false, true, {0, -1, 0}, false},
      {"caller not ready", true, true, false, {0, -1, 0}, false},
      {"landing outside the pool", true, true, true, {0, -1, 17}, false},
  };
  for (const Case& c : cases) {
    // The kind's config is shared by the creatures, so it is set anew for each row.
    config->CanSlide = c.canSlide;
    FishR* fish = MakeFish(Sea(), c.from, c.free);
    // A leap goes along the creature's forward, so a fixed heading along +z makes the landing
    // point predictable.
    fish->transform()->SetEulerAngles({0, 0, 0});
    FishMoverR* m = fish->Mover();
    m->jumpCaller.SetNextTime(c.callerReady ? -1.0f : 1000.0f);
    EXPECT_EQ(m->Slide(c.from), c.leaps) << c.name;
    EXPECT_EQ(m->IsSlliding(), c.leaps) << c.name;
    if (c.leaps) {
      EXPECT_FALSE(m->Slide(c.from)) << "a second leap while one runs";
    }
    fish->Active(false);
  }
}

TEST_F(FishMoverTest, ALeapMovesToItsTargetInTheSlideTimeAndCanBeCutShort) {
  config->CanSlide = true;
  config->JumpDistance = 4;
  config->SlideTime = 1;
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  // A yaw of 90 degrees points the leap along +x: 4 units in one second, so about 2 after half of
  // it.
  fish->transform()->SetEulerAngles({0, 90, 0});
  FishMoverR* m = fish->Mover();
  m->jumpCaller.SetNextTime(-1);
  ASSERT_TRUE(m->Slide({0, -1, 0}));
  Seconds(0.5f);
  EXPECT_TRUE(m->IsSlliding());
  EXPECT_NEAR(fish->transform()->Position().x, 2, 0.2f);
  Seconds(0.6f);
  EXPECT_FALSE(m->IsSlliding());
  EXPECT_NEAR(fish->transform()->Position().x, 4, 0.3f);

  // The first leap used up the caller, so it is reopened for the second.
  m->jumpCaller.SetNextTime(-1);
  ASSERT_TRUE(m->Slide(fish->transform()->Position()));
  Seconds(0.3f);
  // Switching off must also end the running leap, or the creature would go on gliding during the
  // second that follows.
  fish->Active(false);
  EXPECT_FALSE(m->IsSlliding());
  const float stopped = fish->transform()->Position().x;
  Seconds(1);
  EXPECT_FLOAT_EQ(fish->transform()->Position().x, stopped);
}

TEST_F(FishMoverTest, ALeapingKindSplashesWhenItsBodyCrossesTheSurface) {
  config->CanSlide = true;
  config->JumpDistance = 6;
  config->SlideTime = 1;
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  fish->AnimationController()->jumpHeight = 3;
  fish->transform()->SetEulerAngles({0, 0, 0});
  fish->Mover()->jumpCaller.SetNextTime(-1);
  // The caller is due at once but waits 1000 seconds after that, so the creature starts exactly
  // one leap on its own.
  fish->Mover()->jumpCaller.SetTime(1000, 1000);
  Seconds(1.5f);  // one leap: out of the water and back in
  EXPECT_EQ(fish->AnimationController()->SlideCount(), 1);
  // One splash as the body leaves the water and one as it comes back in.
  EXPECT_EQ(fish->SplashCount(), 2);
  EXPECT_TRUE(fish->IsOnSea());
}

}  // namespace
