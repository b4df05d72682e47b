// The debug options on the real console: the page shows a button per action, and a click on one
// acts on the running game.
#include <gtest/gtest.h>

// Must come before glcorearb.h, which declares the prototypes of glClear and glClearColor only
// when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <memory>

#include "engine/debug/DebugConsole.h"
#include "engine/scene/SceneManager.h"
#include "game/profile/DataManagerR.h"
#include "services/debug/SROptions.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/services/GameOnProfile.h"

namespace {

// SDL_Event is a union, so motion and button events each fill their own member; fractions of a
// pixel are cut off.
SDL_Event Mouse(Uint32 type, engine::Vector2 at) {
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

class DebugConsolePage : public servicestest::GameOnProfile {
 protected:
  void Draw() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    console->Draw();
  }
  engine::testing::OffscreenGl gl{480, 720};
  // Declared after gl, so it is destroyed first, while the window's GL context still exists.
  std::unique_ptr<engine::DebugConsole> console;
};

TEST_F(DebugConsolePage, AClickOnAddMoneyPaysInTheRunningGame) {
  ASSERT_TRUE(gl.window) << "no offscreen window";
  AnswerConsentBeforehand();
  Launch();
  auto* scenes = game->world().GetService<engine::SceneManager>();
  // Gives the boot at most 12 seconds of game time and stops as soon as the map is active.
  for (int i = 0; i < static_cast<int>(12 / kStep) && scenes->GetActiveScene().name != "Map 0"; ++i) game->Step(kStep);
  ASSERT_EQ(scenes->GetActiveScene().name, "Map 0");
  StepSeconds(1);

  console = engine::DebugConsole::Create(gl.window->Handle(), gl.window->GlContext());
  ASSERT_NE(console, nullptr);
  SROptions& options = SROptions::Of(game->world());
  options.OnStartup(console.get());
  EXPECT_EQ(console->ActionCount(), options.ActionNames().size());
  console->SetOpen(true);
  Draw();
  for (const std::string& name : options.ActionNames())
    EXPECT_TRUE(console->ActionRect(SROptions::kConsoleGroup, name)) << name;

  const int coins = DataManagerR::Coin();
  const engine::Vector2 at = console->ActionRect(SROptions::kConsoleGroup, "AddMoney")->Center();
  // Move, press and release each get a drawn frame, so the page meets them as separate states
  // instead of all within one frame.
  console->ProcessEvent(Mouse(SDL_MOUSEMOTION, at));
  Draw();
  console->ProcessEvent(Mouse(SDL_MOUSEBUTTONDOWN, at));
  Draw();
  console->ProcessEvent(Mouse(SDL_MOUSEBUTTONUP, at));
  Draw();
  Draw();
  StepSeconds(3);
  EXPECT_EQ(DataManagerR::Coin(), coins + 1000000);
  // Takes the console away from the options first: TearDown destroys the game while the console
  // still lives in the fixture.
  options.OnStartup(nullptr);
}

}  // namespace
