/*
 * Runs the game headless on a temporary profile and checks the exit code, the frame count and the
 * game time reached.
 */
#include <gtest/gtest.h>

#include "app/Game.h"

TEST(GameTest, HeadlessRunStopsAtTheGameTimeAsked) {
  app::Options o;
  o.headless = true;
  o.seconds = 2.0f;
  o.profileDir = ::testing::TempDir() + "/game-test-profile";
  app::Game game(o);
  ASSERT_TRUE(game.Init());
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(game.stats().frameMs.size(), 120u);  // 2 s at the fixed 1/60 step
  EXPECT_NEAR(game.stats().gameSeconds, 2.0, 1e-3);
}
