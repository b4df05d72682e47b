/*
 * Boots the whole game on a throwaway profile and moves it on in fixed steps, so game time does
 * not depend on the machine's speed. One test lets Run stop by itself at a time limit; the others
 * step until "Map 0" is active and then check the beach props or what Escape does. Escape is tried
 * twice: headless by calling HandleEscape, and in a real window by a key event sent through SDL.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugConsole.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/GameDisplay.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/Constants.h"
#include "tests/support/AnsweredConsent.h"

TEST(GameTest, HeadlessRunStopsAtTheGameTimeAsked) {
  app::Options o;
  o.headless = true;
  o.seconds = 2.0f;
  o.profileDir = ::testing::TempDir() + "/game-test-profile";
  app::Game game(o);
  ASSERT_TRUE(game.Init());
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(game.stats().Frames(), 120u);  // 2 s at the fixed 1/60 step
  EXPECT_NEAR(game.stats().gameSeconds, 2.0, 1e-3);
}

namespace {

using testsupport::AnswerConsent;

// A headless game booted into its map (headless, there is no debug console to close first).
class EscapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/game-escape-XXXXXX";
    // mkdtemp writes the folder's final name over the X's, so the template has to be a writable
    // array and not a pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    app::Options o;
    o.headless = true;
    o.profileDir = dir + "/profile";
    ASSERT_TRUE(AnswerConsent(o.profileDir));
    game = std::make_unique<app::Game>(o);
    ASSERT_TRUE(game->Init());
    auto* scenes = game->world().GetService<engine::SceneManager>();
    // Stops at the first step with the map active. 900 steps of 1/60 s allow 15 s of game time,
    // and the check after the loop tells a boot that ran out of them.
    for (int i = 0; i < 900 && scenes->GetActiveScene().name != "Map 0"; ++i) Step();
    ASSERT_EQ(scenes->GetActiveScene().name, "Map 0");
    Seconds(2);  // the loading cover goes
  }
  // The game goes before its profile folder, which it may still have files open in. This also runs
  // when SetUp stopped early, and resetting an empty pointer does nothing.
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  void Step() { game->Step(app::Game::kHeadlessStep); }
  void Seconds(float s) {
    // The count is cut to a whole number, so a time shorter than one step runs nothing.
    for (int i = 0; i < static_cast<int>(s / app::Game::kHeadlessStep); ++i) Step();
  }

  std::string dir;
  std::unique_ptr<app::Game> game;
};

// The beach's palms, umbrellas and rocks stand in the way: a step towards one from any side meets it.
using BeachTest = EscapeTest;

TEST_F(BeachTest, EveryPropStopsWhoWalksIntoIt) {
  engine::GameObject* props = game->world().Find("Beach Props");
  ASSERT_NE(props, nullptr);
  // Without this an empty or short list would let the loop below pass having checked little.
  ASSERT_GE(props->transform()->ChildCount(), 10u);
  auto& physics = engine::PhysicsWorld::Of(game->world());
  for (engine::Transform* prop : props->transform()->Children()) {
    SCOPED_TRACE(prop->gameObject()->name());
    const engine::Vector3 knee = prop->Position() + engine::Vector3(0, 0.4f, 0);
    for (const engine::Vector3 dir : {engine::Vector3(0, 0, 1), engine::Vector3(0, 0, -1), engine::Vector3(1, 0, 0),
                                      engine::Vector3(-1, 0, 0)}) {
      // The map's edges stand beside the outermost palms, so the prop need not be the first thing met.
      bool met = false;
      // The ray starts 2.5 units out and ends at the prop's own axis, 0.4 above its origin.
      // Triggers are ignored because they stop nobody, and a hit on a child counts since the
      // collider may sit below the prop.
      for (const engine::RaycastHit& hit : physics.RaycastAll(knee - dir * 2.5f, dir, 2.5f, ~0u, engine::QueryTriggers::Ignore))
        met = met || hit.transform() == prop || hit.transform()->IsChildOf(prop);
      EXPECT_TRUE(met) << "nothing of it on the way in along " << dir.x << "," << dir.z;
    }
  }
}

TEST_F(EscapeTest, ClosesTheTopPopupFirstAndQuitsOnlyFromThePlayScreen) {
  using KeloExtension::GUI::BasePopupGUI;
  using KeloExtension::GUI::GUIController;
  GUIController* gui = GUIController::Ins();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(gui->TopPopup(), nullptr) << "the play screen, with no popup open";

  gui->ShowGUI(GuiNameR::Setting);
  Seconds(1);
  auto* settings = dynamic_cast<BasePopupGUI*>(gui->GetGUI(GuiNameR::Setting));
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(gui->TopPopup(), settings);

  game->HandleEscape();
  // Closing takes game time, so the popup is looked at a second later. The quit request below
  // needs no step, as HandleEscape makes it directly.
  Seconds(1);
  EXPECT_FALSE(settings->IsCountedOpen());
  EXPECT_FALSE(settings->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(game->QuitRequested());

  game->HandleEscape();
  EXPECT_TRUE(game->QuitRequested());
}

// In a window there is a debug console, and Esc closes it before anything else: the key goes
// through the window as a player's would. Runs where AQUARIUM_TEST_X11_DISPLAY names an X server
// (the app_escape_in_a_window test starts one when Xvfb is installed).
TEST(EscapeInAWindowTest, ClosesTheDebugConsoleThenThePopupThenQuits) {
  using KeloExtension::GUI::BasePopupGUI;
  using KeloExtension::GUI::GUIController;
  const char* display = std::getenv("AQUARIUM_TEST_X11_DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server to open a window on";
  // Has to be set before Init, because SDL reads DISPLAY when it connects to the X server.
  setenv("DISPLAY", display, 1);
  char tmpl[] = "/tmp/game-escape-window-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  {
    app::Options o;
    o.profileDir = dir + "/profile";
    ASSERT_TRUE(AnswerConsent(o.profileDir));
    app::Game game(o);
    ASSERT_TRUE(game.Init());
    engine::DebugConsole* console = game.display()->console();
    ASSERT_NE(console, nullptr);
    auto step = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds / app::Game::kHeadlessStep); ++i) game.Step(app::Game::kHeadlessStep);
    };
    auto* scenes = game.world().GetService<engine::SceneManager>();
    for (int i = 0; i < 900 && scenes->GetActiveScene().name != "Map 0"; ++i) step(app::Game::kHeadlessStep);
    ASSERT_EQ(scenes->GetActiveScene().name, "Map 0");
    step(2);
    GUIController* gui = GUIController::Ins();
    ASSERT_NE(gui, nullptr);
    gui->ShowGUI(GuiNameR::Setting);
    step(1);
    auto* settings = dynamic_cast<BasePopupGUI*>(gui->GetGUI(GuiNameR::Setting));
    ASSERT_NE(settings, nullptr);
    // Opened last, over a popup that is already up, so the first Escape has both to choose from.
    console->SetOpen(true);
    auto escape = [&] {
      // The event only waits in SDL's queue until the game polls it, hence the step after the
      // push. That step's length divided by itself is exactly 1, so one frame runs.
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_PushEvent(&e);
      step(app::Game::kHeadlessStep);
    };

    escape();
    EXPECT_FALSE(console->IsOpen());
    EXPECT_TRUE(settings->IsCountedOpen()) << "the console goes first";
    EXPECT_FALSE(game.QuitRequested());
    escape();
    step(1);
    EXPECT_FALSE(settings->IsCountedOpen());
    EXPECT_FALSE(game.QuitRequested());
    escape();
    EXPECT_TRUE(game.QuitRequested());
  }
  // The inner block has ended by now, so the game is gone before its profile is deleted.
  std::filesystem::remove_all(dir);
}

}  // namespace
