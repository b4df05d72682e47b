/*
 * Drives one table of window events and world pauses through an Application and checks the state
 * after each step, then the whole list of notifications at the end. Focus and pause are kept
 * apart: losing focus leaves isPaused as it was, and pausing leaves isFocused as it was.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

// Focus follows the window's events and pauses follow the world's; each change is told once.
TEST(Application, FocusAndPauseChangesAreToldOnce) {
  const struct {
    std::optional<SDL_Event> event;  // else a world pause
    bool pause;
    // handled is compared only on rows with an event; on pause rows its false is a filler.
    bool handled, focused, paused;
  } steps[] = {
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, true, false, false},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, true, false, false},
      {std::nullopt, true, false, false, true},
      {std::nullopt, true, false, false, true},
      {WindowEvent(SDL_WINDOWEVENT_MOVED), false, false, false, true},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, true, true, true},
      {std::nullopt, false, false, true, false},
      {SDL_Event{SDL_KEYDOWN}, false, false, true, false},
  };
  World world;
  Application& app = Application::Of(world);
  EXPECT_EQ(&Application::Of(world), &app);
  std::vector<bool> focusEvents, pauseEvents;
  auto focusSub = app.onFocusChanged.Listen([&](bool f) { focusEvents.push_back(f); });
  auto pauseSub = app.onPauseChanged.Listen([&](bool p) { pauseEvents.push_back(p); });
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].event) EXPECT_EQ(app.HandleEvent(*steps[i].event), steps[i].handled);
    else world.Pause(steps[i].pause);
    EXPECT_EQ(app.isFocused(), steps[i].focused);
    EXPECT_EQ(app.isPaused(), steps[i].paused);
  }
  // Two losses and one gain leave {false, true}: the second loss changes nothing, so it adds no
  // entry. The first entry being false also shows that the application starts out focused.
  EXPECT_EQ(focusEvents, (std::vector<bool>{false, true}));
  EXPECT_EQ(pauseEvents, (std::vector<bool>{true, false}));
}

}  // namespace
