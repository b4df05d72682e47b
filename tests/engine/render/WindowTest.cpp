// The window keeps the world's screen and pause state in step with SDL's events, hands every
// event on, and stands aside (null, one log line) when there is nothing to draw on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/X11Window.h"
#include "engine/render/SampleScene.h"
#include "engine/window/GameDisplay.h"

using namespace engine;

namespace {

class PauseRecorder : public System {
 public:
  std::vector<bool> pauses;
  void OnPause(bool p) override { pauses.push_back(p); }
};

SDL_Event WindowEvent(const Window& w, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.Handle());
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event Key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

std::unique_ptr<Window> Offscreen(int w, int h) {
  WindowOptions o;
  o.width = w;
  o.height = h;
  o.offscreen = true;
  o.framePacing = false;
  return Window::Create(o);
}

TEST(WindowTest, SizeFocusAndKeysReachTheWorld) {
  World world;
  PauseRecorder pauses;
  world.AddSystem(&pauses);
  std::unique_ptr<Window> win = Offscreen(320, 200);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->IsOffscreen());
  win->BindWorld(&world);
  EXPECT_EQ(world.screen.width, 320);
  EXPECT_EQ(world.screen.height, 200);

  int escapes = 0, closes = 0, seen = 0;
  std::vector<std::pair<int, int>> sizes;
  Subscription s1 = win->escapePressed.Listen([&] { ++escapes; });
  Subscription s2 = win->closeRequested.Listen([&] { ++closes; });
  Subscription s3 = win->resized.Listen([&](int w, int h) { sizes.push_back({w, h}); });

  SDL_SetWindowSize(win->Handle(), 400, 300);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const SDL_Event events[] = {WindowEvent(*win, SDL_WINDOWEVENT_SIZE_CHANGED),
                              WindowEvent(*win, SDL_WINDOWEVENT_FOCUS_LOST),
                              WindowEvent(*win, SDL_WINDOWEVENT_FOCUS_LOST),  // no second pause
                              WindowEvent(*win, SDL_WINDOWEVENT_MINIMIZED),
                              WindowEvent(*win, SDL_WINDOWEVENT_FOCUS_GAINED),  // still minimised
                              WindowEvent(*win, SDL_WINDOWEVENT_RESTORED),
                              Key(SDLK_ESCAPE),
                              quit};
  for (SDL_Event e : events) SDL_PushEvent(&e);
  win->PollEvents([&](const SDL_Event&) { ++seen; });

  EXPECT_EQ(world.screen.width, 400);
  EXPECT_EQ(world.screen.height, 300);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), (std::pair<int, int>{400, 300}));
  EXPECT_EQ(pauses.pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(win->CloseRequested());
  EXPECT_GE(seen, 8);  // every event is handed on, the window's own ones too
  world.RemoveSystem(&pauses);
}

TEST(WindowTest, F11TogglesFullscreenAndTheScreenKnows) {
  World world;
  std::unique_ptr<Window> win = Offscreen(320, 200);
  ASSERT_NE(win, nullptr);
  win->BindWorld(&world);
  const SDL_Event f11 = Key(SDLK_F11);
  win->HandleEvent(f11);
  EXPECT_TRUE(win->IsFullscreen());
  EXPECT_TRUE(world.screen.fullscreen);
  // What is drawn: an offscreen surface keeps its size, a real window takes the display's.
  EXPECT_EQ(world.screen.width, win->Width());
  EXPECT_EQ(world.screen.height, win->Height());
  win->HandleEvent(f11);
  EXPECT_FALSE(win->IsFullscreen());
  EXPECT_FALSE(world.screen.fullscreen);
  EXPECT_EQ(world.screen.width, 320);
  EXPECT_EQ(world.screen.height, 200);
}

// A bare X server (no window manager) honours no fullscreen request, yet SDL records the
// display's size: F11 must leave the layout at the size the window really has, and a second F11
// must bring the window back. Runs where AQUARIUM_TEST_X11_DISPLAY names such a server (the
// window_bare_x test starts one when Xvfb is installed).
TEST(WindowTest, F11OnABareXServerLaysOutForTheRealWindowAndComesBack) {
  const char* display = std::getenv("AQUARIUM_TEST_X11_DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no bare X server to run on";
  setenv("DISPLAY", display, 1);
  World world;
  WindowOptions o;
  o.videoDriver = "x11";
  o.vsync = false;
  o.framePacing = false;
  std::unique_ptr<Window> win = Window::Create(o);
  ASSERT_NE(win, nullptr);
  ASSERT_STREQ(win->VideoDriver(), "x11");
  win->BindWorld(&world);
  auto real = [&] {
    int w = 0, h = 0;
    EXPECT_TRUE(x11::WindowSize(win->Handle(), w, h));
    return std::pair<int, int>{w, h};
  };
  auto settle = [&] {
    for (int i = 0; i < 20; ++i) {
      SDL_Delay(10);
      win->PollEvents();
    }
  };
  auto screen = [&] { return std::pair<int, int>{world.screen.width, world.screen.height}; };
  EXPECT_TRUE(x11::LacksWindowManager(win->Handle()));
  settle();
  ASSERT_EQ(real(), (std::pair<int, int>{540, 960}));
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);

  const SDL_Event f11 = Key(SDLK_F11);
  win->HandleEvent(f11);
  settle();
  EXPECT_TRUE(win->IsFullscreen());
  EXPECT_EQ(real(), (std::pair<int, int>{bounds.w, bounds.h})) << "the window covers the display";
  EXPECT_EQ(screen(), real()) << "and the layout is for the window as it is";

  win->HandleEvent(f11);
  settle();
  EXPECT_FALSE(win->IsFullscreen());
  EXPECT_EQ(real(), (std::pair<int, int>{540, 960}));
  EXPECT_EQ(screen(), (std::pair<int, int>{540, 960}));
}

// Runs `f` with an environment variable unset, then puts it back.
template <class F>
void WithoutEnv(const char* name, F&& f) {
  const char* old = std::getenv(name);
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  unsetenv(name);
  f();
  if (saved) setenv(name, saved->c_str(), 1);
}

TEST(WindowTest, NoDisplayMeansNullAndOneLine) {
  {
    LogCapture log;
    WindowOptions o;
    o.videoDriver = "dummy";  // a driver that can make no GL window
    EXPECT_EQ(Window::Create(o), nullptr);
    EXPECT_EQ(log.Count("running headless"), 1u);
  }
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
  // With nothing asked for, SDL falls back to a driver no player could see: that is no display.
  WithoutEnv("SDL_VIDEODRIVER", [] {
    LogCapture log;
    std::unique_ptr<Window> w = Window::Create({});
    if (w) {
      ADD_FAILURE() << "opened a window on '" << w->VideoDriver() << "'";
      return;
    }
    EXPECT_EQ(log.Count("running headless"), 1u);
  });
  // And an offscreen window still works afterwards.
  EXPECT_NE(Offscreen(64, 64), nullptr);
}

TEST(WindowTest, DisplayDrawsOnlyWhenSomethingWillLookAtIt) {
  struct Case {
    const char* name;
    bool headless, wantPixels;
    bool drawing, window;
  };
  const Case cases[] = {
      {"headless: nothing at all", true, false, false, false},
      {"headless screenshots: offscreen", true, true, true, true},
  };
  const std::string shot = ::testing::TempDir() + "aquarium_display_" + std::to_string(::getpid()) + ".png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;
    World world;
    DisplayOptions o;
    o.width = 160;
    o.height = 120;
    o.headless = c.headless;
    o.wantPixels = c.wantPixels;
    std::unique_ptr<GameDisplay> d = GameDisplay::Create(world, o);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->IsDrawing(), c.drawing);
    EXPECT_EQ(d->window() != nullptr, c.window);
    EXPECT_FALSE(d->IsVisible());
    EXPECT_EQ(d->console(), nullptr);  // nobody could click it
    EXPECT_EQ(world.screen.width, 160);
    SampleScene scene = BuildSampleScene(world);
    d->PollEvents();
    world.Frame(1.0f / 60);
    d->DrawConsole();
    EXPECT_EQ(d->SaveScreenshot(shot), c.drawing);
    d->Present();
    EXPECT_EQ(std::remove(shot.c_str()) == 0, c.drawing);
  }
}

}  // namespace
