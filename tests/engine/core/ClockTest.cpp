/*
 * Checks that the clocks stay exact over long runs, by adding a week of frames to a bare Time and
 * by running one second of frames in a World whose clocks start hours in.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Counts the fixed steps, as physics would.
struct StepCounter : System {
  int steps = 0;
  void OnFixedStep() override { ++steps; }
};

TEST(ClockTest, AWeekOfFramesCountsAWeekWithoutDrift) {
  Time time;
  const int64_t frames = int64_t{60} * 3600 * 24 * 7;  // past the 146 hours a float clock can count
  for (int64_t i = 0; i < frames; ++i) time.BeginFrame(kFrame);
  // The float kFrame is widened, not recomputed as a double, so its own rounding does not count as
  // drift.
  const double expected = static_cast<double>(frames) * kFrame;
  EXPECT_NEAR(time.time, expected, 0.01);
  EXPECT_NEAR(time.unscaledTime, expected, 0.01);
  EXPECT_EQ(time.frameCount, frames);
}

TEST(ClockTest, LateInALongRunEveryFrameStillAdvancesTheClocksAndTheFixedSteps) {
  for (const double hours : {0.0, 150.0, 1000.0}) {
    SCOPED_TRACE(hours);
    World world;
    StepCounter counter;
    world.AddSystem(&counter);
    world.time.time = world.time.unscaledTime = world.time.fixedTime = hours * 3600;
    const Time before = world.time;
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    EXPECT_NEAR(world.time.time - before.time, 60.0 * kFrame, 1e-6);
    EXPECT_NEAR(world.time.unscaledTime - before.unscaledTime, 60.0 * kFrame, 1e-6);
    EXPECT_NEAR(world.time.fixedTime - before.fixedTime, 1.0, 1e-6);
    EXPECT_EQ(counter.steps, 50);  // one second of 0.02 s steps
    // The counter is destroyed before the world, being declared after it, so it is unregistered
    // while both exist.
    world.RemoveSystem(&counter);
  }
}

}  // namespace
