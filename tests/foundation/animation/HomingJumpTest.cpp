// The frame-driven homing jump: rise, fall and close in on a target that may move.
#include <algorithm>
#include <cmath>
#include <functional>

#include "TransformerFixture.h"
#include "engine/core/Log.h"

namespace motiontest {
namespace {

struct HomingCase {
  const char* name;
  Vector3 targetAt;        // from the item, which starts at the origin
  Vector3 targetVelocity;  // units per second
};

// The first entry is also used by index in
// TenUnitsAwayDriftsAtTenWhileRisingAndSixteenWhileFalling, so it has to stay first and far enough
// away to reach both speed limits.
const HomingCase kHoming[] = {
    {"10 away on the ground, standing", {10, 0, 0}, {0, 0, 0}},
    {"right where the item is: it must still rise first", {0, 0, 0}, {0, 0, 0}},
    {"running away", {6, 0, 2}, {3, 0, 1}},
    {"below and crossing", {4, -3, 4}, {-2, 0, 0}},
};

// What one jump did, measured from outside. The -1 values mean that the finish callback never ran,
// so they count only together with a check of finishes.
struct Flight {
  int frames = 0;
  int finishes = 0;
  bool apexBeforeFinish = false;
  float distanceAtFinish = -1;
  float scaleAtFinish = -1;
  float riseStepMax = 0, fallStepMax = 0;  // largest per-axis horizontal step, per second
  float dropMax = 0;                        // largest fall, per second
  float top = 0;
};

Flight Fly(Stage& s, const HomingCase& c) {
  Flight f;
  Transform* target = s.world.CreateGameObject("Target")->transform();
  target->SetPosition(c.targetAt);
  const float apexY = 7;
  bool apex = false;
  // The callback runs inside a world frame, before that frame's position is looked at, so it sees
  // the apex flag as the previous frames left it.
  s.mover->Jump(target, [&] {
    ++f.finishes;
    f.apexBeforeFinish = apex;
    f.distanceAtFinish = glm::distance(s.Position(), target->Position());
    f.scaleAtFinish = s.mover->transform()->LocalScale().x;
  });
  // At most ten seconds, so that a jump that never finishes fails the test rather than hanging it.
  for (; f.frames < 600 && f.finishes == 0; ++f.frames) {
    const Vector3 before = s.Position();
    // The target moves before the item does, so the jump has to chase the new place in the same
    // frame.
    target->SetPosition(target->Position() + c.targetVelocity * kStep);
    s.Frames(1);
    const Vector3 after = s.Position();
    // The limits hold per axis, so the larger of x and z is taken; a diagonal distance could
    // exceed them rightly.
    const float step = std::max(std::abs(after.x - before.x), std::abs(after.z - before.z)) / kStep;
    // Leaving here also skips the count, so frames holds only those in which the item was still
    // flying.
    if (f.finishes) break;  // the finishing frame does not move
    // Once set, the flag stays set. The frame that comes within 0.2 of the apex already counts as
    // falling, which has the looser limit.
    apex = apex || std::abs(after.y - apexY) < 0.2f;
    (apex ? f.fallStepMax : f.riseStepMax) = std::max(apex ? f.fallStepMax : f.riseStepMax, step);
    f.dropMax = std::max(f.dropMax, (before.y - after.y) / kStep);
    f.top = std::max(f.top, after.y);
  }
  return f;
}

TEST(HomingJumpTest, RisesThenHomesInAndFinishesOnceCloseAfterTheApex) {
  for (const HomingCase& c : kHoming) {
    SCOPED_TRACE(c.name);
    Stage s;
    const Flight f = Fly(s, c);
    EXPECT_EQ(f.finishes, 1);
    EXPECT_TRUE(f.apexBeforeFinish);
    EXPECT_GT(f.top, 6.8f);
    EXPECT_LT(f.distanceAtFinish, 0.5f);
    EXPECT_FLOAT_EQ(f.scaleAtFinish, 0.5f);  // shrunk into what it lands in
    EXPECT_LE(f.riseStepMax, 10 + 1e-3f);     // 2 × 5 while rising
    EXPECT_LE(f.fallStepMax, 16 + 1e-3f);     // 2 × 8 while falling
    EXPECT_LE(f.dropMax, 40 + 1e-3f);
    EXPECT_LT(f.frames, 300);
    // Nothing runs after the finish.
    const Vector3 at = s.Position();
    s.Frames(30);
    EXPECT_EQ(s.Position(), at);
    EXPECT_EQ(f.finishes, 1);
  }
}

TEST(HomingJumpTest, TenUnitsAwayDriftsAtTenWhileRisingAndSixteenWhileFalling) {
  Stage s;
  const Flight f = Fly(s, kHoming[0]);
  // The limits above would also hold for an item that hardly drifts; here they must actually be
  // reached.
  EXPECT_NEAR(f.riseStepMax, 10, 1e-2f);
  EXPECT_NEAR(f.fallStepMax, 16, 1e-2f);
  EXPECT_NEAR(f.dropMax, 40, 1e-2f);
}

struct StopCase {
  const char* name;
  std::function<void(Stage&, Transform* target)> interrupt;
  bool warns;
};

const StopCase kStops[] = {
    {"item deactivated, then active again",
     [](Stage& s, Transform*) {
       // The jump must end with the deactivation and not resume when the item comes back a frame
       // later.
       s.mover->gameObject()->SetActive(false);
       s.Frames(1);
       s.mover->gameObject()->SetActive(true);
     },
     false},
    {"item destroyed", [](Stage& s, Transform*) { s.world.Destroy(s.mover->gameObject()); }, false},
    {"target destroyed", [](Stage& s, Transform* target) { s.world.Destroy(target->gameObject()); }, true},
};

TEST(HomingJumpTest, StopsWithoutFinishingWhenInterrupted) {
  for (const StopCase& c : kStops) {
    SCOPED_TRACE(c.name);
    Stage s;
    LogCapture log;
    Transform* target = s.world.CreateGameObject("Target")->transform();
    target->SetPosition({5, 0, 0});
    // A Ref tests false once the item is destroyed, so the checks below can skip it. The raw mover
    // pointer is not used after the interruption.
    Ref<Transform> item = s.mover->transform();
    s.mover->Jump(target, s.Note("finished"));
    s.Frames(10);
    c.interrupt(s, target);
    s.Frames(1);
    const Vector3 at = item ? item->Position() : Vector3(0.0f);
    // Completed jumps take fewer than 300 frames in the tests above, so one that survived would
    // have time to finish and write to the journal.
    s.Frames(300);
    EXPECT_TRUE(s.journal.empty());
    if (item) {
      EXPECT_EQ(item->Position(), at);
    }
    // Comparing with the flag also demands silence in the cases that should not warn.
    EXPECT_EQ(log.Contains("the jump target is gone"), c.warns);
  }
}

}  // namespace
}  // namespace motiontest
