/*
 * Checks an in-game calendar clock before and after it is started at a chosen date. Each test
 * builds its own world and gets that world's clock from Of(). StartAt() then fixes the date and
 * BeginFrame() moves game time on, so minutes pass without real waiting.
 */
#include <gtest/gtest.h>

#include "game/daily/GameClock.h"
#include "game/profile/DateTimeExtension.h"

TEST(GameClockTest, FollowsTheWallClockUntilStarted) {
  engine::World world(1);
  GameClock& clock = GameClock::Of(world);
  EXPECT_EQ(&clock, &GameClock::Of(world));  // one per world
  EXPECT_FALSE(clock.IsStarted());
  const DateTime before = DateTime::Now();
  const DateTime now = clock.Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_GE(now.Ticks(), before.Ticks());
}

TEST(GameClockTest, AStartedClockRunsWithGameTimeAcrossMidnight) {
  engine::World world(1);
  // These 0.3125 s would break the 0.05 s tolerance at the end if they were counted.
  world.time.BeginFrame(5.0f / 16);  // game time already spent before the start is not counted
  GameClock& clock = GameClock::Of(world);
  clock.StartAt(DateTime(2027, 1, 1, 23, 59, 0, DateTimeKind::Local));
  EXPECT_EQ(clock.Now().ToString(), "2027-01-01 23:59:00");
  // 6000 frames of 0.02 s make 120 s, so 23:59:00 becomes 00:01:00 on the next day.
  for (int i = 0; i < 120 * 50; ++i) world.time.BeginFrame(0.02f);
  const DateTime later = clock.Now();
  EXPECT_EQ(later.Year(), 2027);
  EXPECT_EQ(later.Day(), 2);
  EXPECT_EQ(later.Hour(), 0);
  const DateTime start(2027, 1, 1, 23, 59, 0, DateTimeKind::Local);
  EXPECT_NEAR(later.SecondsSince(start), 120.0, 0.05);  // the frames' game time, summed in float
  EXPECT_TRUE(DateTimeExtension::IsDayAfter(later, start));
}

TEST(GameClockTest, TwoWorldsKeepTheirOwnClocks) {
  engine::World a(1), b(2);
  GameClock::Of(a).StartAt(DateTime(2027, 1, 1, 8, 0, 0, DateTimeKind::Local));
  GameClock::Of(b).StartAt(DateTime(2030, 6, 1, 8, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(GameClock::Of(a).Now().Year(), 2027);
  EXPECT_EQ(GameClock::Of(b).Now().Year(), 2030);
}
