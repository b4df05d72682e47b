/*
 * Checks haptic pulses by their counter and log lines, and the refresh rate by its fallback of 60
 * and its agreement with SDL once video runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Haptics.h"

using namespace engine;

namespace {

TEST(Haptics, EachPulseIsCountedAndLogged) {
  LogCapture log;
  // The counter is static and may already hold pulses from other tests in the process, so only the
  // difference counts.
  const int before = Haptics::PulseCount();
  Haptics::Vibrate();
  Haptics::Play(HapticType::HeavyImpact);
  EXPECT_EQ(Haptics::PulseCount(), before + 2);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].first, LogLevel::Info);
  EXPECT_NE(log.Lines()[0].second.find("soft impact"), std::string::npos);
  EXPECT_NE(log.Lines()[1].second.find("heavy impact"), std::string::npos);
}

TEST(Display, RefreshRateIsSixtyUntilADisplayTellsOtherwise) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(DisplayRefreshRate(), 60);  // video is the window's to start, not ours
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the offscreen driver
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
  // SDL gives a rate of 0 when the display does not tell one, and that case must fall back to 60
  // too.
  EXPECT_EQ(DisplayRefreshRate(), mode.refresh_rate > 0 ? mode.refresh_rate : 60);
  EXPECT_EQ(DisplayRefreshRate(7), 60);  // no such display
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
