// The debug console: toggled by its keys, lists its actions as buttons, runs one on a click,
// and keeps the pointer from the game only where it covers the screen.
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/debug/DebugConsole.h"
#include "tests/engine/render/OffscreenGl.h"

using namespace engine;

namespace {

SDL_Event Key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}
SDL_Event Mouse(Uint32 type, Vector2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  return e;
}

class DebugConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.window) << "no offscreen window";
    console = DebugConsole::Create(gl.window->Handle(), gl.window->GlContext());
    ASSERT_NE(console, nullptr);
    console->AddAction("Money", "Add 1000", [this] { runs.push_back("add"); });
    console->AddAction("Money", "Reset", [this] { runs.push_back("reset"); });
    console->AddAction("Tutorial", "Skip", [this] { runs.push_back("skip"); });
  }
  void Frame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    console->Draw();
  }
  engine::testing::OffscreenGl gl{480, 360};
  std::unique_ptr<DebugConsole> console;
  std::vector<std::string> runs;
};

TEST_F(DebugConsoleTest, KeysToggleItAndActionsAreListedInOrder) {
  EXPECT_FALSE(console->IsOpen());
  Frame();
  EXPECT_FALSE(console->ActionRect("Money", "Reset"));  // closed: nothing drawn
  EXPECT_TRUE(console->ProcessEvent(Key(SDLK_BACKQUOTE)));
  EXPECT_TRUE(console->IsOpen());
  EXPECT_TRUE(console->ProcessEvent(Key(SDLK_F1)));
  EXPECT_FALSE(console->IsOpen());
  EXPECT_FALSE(console->ProcessEvent(Key(SDLK_a)));  // other keys pass while closed
  console->ProcessEvent(Key(SDLK_F1));
  Frame();
  const auto add = console->ActionRect("Money", "Add 1000");
  const auto reset = console->ActionRect("Money", "Reset");
  const auto skip = console->ActionRect("Tutorial", "Skip");
  ASSERT_TRUE(add && reset && skip);
  EXPECT_LT(add->y, reset->y);
  EXPECT_LT(reset->y, skip->y);
  EXPECT_GT(add->width, 50);
  EXPECT_EQ(console->ActionCount(), 3u);
  // The buttons are really on the frame.
  uint8_t px[4] = {};
  glReadPixels(static_cast<int>(reset->Center().x), 360 - 1 - static_cast<int>(reset->Center().y), 1, 1, GL_RGBA,
               GL_UNSIGNED_BYTE, px);
  EXPECT_GT(px[0] + px[1] + px[2], 60);
}

TEST_F(DebugConsoleTest, AClickRunsThatActionOnce) {
  console->SetOpen(true);
  Frame();
  const Vector2 at = console->ActionRect("Money", "Reset")->Center();
  console->ProcessEvent(Mouse(SDL_MOUSEMOTION, at));
  Frame();
  EXPECT_TRUE(console->ProcessEvent(Mouse(SDL_MOUSEBUTTONDOWN, at)));  // over the console: kept from the game
  Frame();
  console->ProcessEvent(Mouse(SDL_MOUSEBUTTONUP, at));
  Frame();
  Frame();
  EXPECT_EQ(runs, (std::vector<std::string>{"reset"}));

  // Far from the console the pointer belongs to the game.
  const Vector2 away{470, 350};
  console->ProcessEvent(Mouse(SDL_MOUSEMOTION, away));
  Frame();
  EXPECT_FALSE(console->ProcessEvent(Mouse(SDL_MOUSEBUTTONDOWN, away)));
  console->ProcessEvent(Mouse(SDL_MOUSEBUTTONUP, away));
  Frame();
  EXPECT_EQ(runs.size(), 1u);

  // Replacing an action keeps its place; removing a group removes its buttons.
  console->AddAction("Money", "Reset", [this] { runs.push_back("reset2"); });
  console->RemoveGroup("Tutorial");
  EXPECT_EQ(console->ActionCount(), 2u);
  Frame();
  EXPECT_FALSE(console->ActionRect("Tutorial", "Skip"));
}

}  // namespace
