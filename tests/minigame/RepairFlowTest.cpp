// The real game booted headless on a profile with a broken tank: its bubble takes the player to
// the pipe mini game; the back button returns to the map with the tank still broken, a won board
// returns to a map whose tank is repaired once, and no screen of the mini game is left open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/gui/GUIController.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/TankManagerR.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/screens/ActionBubbleFUIR.h"
#include "minigame/GamePlayMiniGameGUI.h"
#include "minigame/Hack.h"
#include "minigame/MinigameManager.h"
#include "minigame/Pipe.h"
#include "minigame/PipeSolver.h"
#include "minigame/UIWinMiniGame.h"
#include "tests/support/AnsweredConsent.h"

namespace {

// Each test boots a whole game on a profile written just before, then moves it on in fixed steps,
// so a wait means stepping until a condition holds or its time is used up. EnterMiniGame is the
// shared way in, and the scene names gathered by the subscription are the evidence of the route
// taken. Objects are looked up again after a scene change, because those of the former scene may
// be gone.
constexpr float kStep = app::Game::kHeadlessStep;
const std::string kTank = "39ee1ce8b5de7c4f58c8be083400bdc5";  // the clownfish tank of the first map

class RepairFlow : public ::testing::Test {
 protected:
  // The profile has to be complete before the game is built, and the listener is added last, so a
  // scene loaded inside Init is not in the list. A failed ASSERT here makes gtest skip the test
  // body, though TearDown still runs.
  void SetUp() override {
    char tmpl[] = "/tmp/repair-flow-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    {
      engine::PrefsStore store;
      ASSERT_TRUE(store.Open(dir));
      store.SetInt("IS_UNLOCK_BUY_ZONE" + kTank, 1);
      store.SetInt("IsFishTankBroken" + kTank, 1);
      store.SetInt("LEVEL", 4);
      // Far above the 600 allowed at the end of the winning test: a leftover 5000 fails that
      // check, so passing it needs a smaller wait set since.
      store.SetFloat(TankManagerR::BrokentWaitTimeKey, 5000);
      testsupport::AnswerConsent(store);
      store.Close();
    }
    app::Options o;
    o.headless = true;
    o.profileDir = dir;
    game.emplace(o);
    ASSERT_TRUE(game->Init());
    scenes = game->world().GetService<engine::SceneManager>();
    sub = scenes->OnSceneLoaded.Listen([this](const engine::Scene& s) { loads.push_back(s.name); });
  }
  // The subscription goes while the scene manager still exists, then the game, and only then the
  // folder the game has been using.
  void TearDown() override {
    sub = {};
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // The condition is tested before every step and once more at the end, so one already true costs
  // no step and one met by the last step still counts. It is called again after success and must
  // bear repeating. The limit is game time.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) game->Step(kStep);
    return done();
  }
  void Steps(float seconds) { StepUntil([] { return false; }, seconds); }
  std::string Active() const { return scenes->GetActiveScene().name; }
  // Looks the tank up afresh on each call; null means that no such tank is there yet, which the
  // waits use to tell a map that is not ready.
  FishTankR* Tank() {
    for (FishTankR* t : game->world().FindObjectsOfType<FishTankR>(true))
      if (t->UniqueID() == kTank) return t;
    return nullptr;
  }
  static bool Shown(const std::string& screen) {
    auto* gui = KeloExtension::GUI::GUIController::Ins();
    // The default-built iterator only gives the conditional its type when there is no controller;
    // gui is tested first, so it is never compared.
    auto it = gui ? gui->instantiatedGUIs.find(screen) : decltype(gui->instantiatedGUIs.end()){};
    return gui && it != gui->instantiatedGUIs.end() && it->second && it->second->gameObject()->ActiveInHierarchy();
  }
  // From the map, through the broken tank's bubble, into a board ready for play.
  MinigameManager* EnterMiniGame() {
    // EXPECT is used because gtest's ASSERT cannot stand in a function that returns a value;
    // callers therefore check the result for null.
    EXPECT_TRUE(StepUntil([&] { return Active() == "Map 0" && Tank(); }, 10));
    ActionBubbleFUIR* bubble = nullptr;
    EXPECT_TRUE(StepUntil([&] { return (bubble = game->world().FindObjectOfType<ActionBubbleFUIR>()) != nullptr; }, 5));
    if (!bubble || !bubble->MainButton()) return nullptr;
    EXPECT_TRUE(Tank()->IsBroken());
    bubble->MainButton()->Press();
    MinigameManager* m = nullptr;
    EXPECT_TRUE(StepUntil([&] {
      m = game->world().FindObjectOfType<MinigameManager>();
      return m && m->GameStatus() == MiniGameStatus::Play && Shown(GuiNameR::GamePlayMiniGame);
    }, 10));
    return m;
  }

  std::string dir;
  std::optional<app::Game> game;
  engine::SceneManager* scenes = nullptr;
  engine::Subscription sub;
  std::vector<std::string> loads;
};

TEST_F(RepairFlow, TheBackButtonReturnsToTheMapAndTheTankStaysBroken) {
  MinigameManager* m = EnterMiniGame();
  ASSERT_NE(m, nullptr);
  auto* screen = game->world().FindObjectOfType<GamePlayMiniGameGUI>();
  ASSERT_NE(screen, nullptr);
  screen->BackToGameButton->Press();
  ASSERT_TRUE(StepUntil([&] { return Active() == "Map 0" && Tank(); }, 10));
  Steps(5);
  EXPECT_EQ(loads, (std::vector<std::string>{"World", "Map 0", "MiniGamePipe", "World", "Map 0"}));
  EXPECT_TRUE(Tank()->IsBroken());
  EXPECT_FALSE(Shown(GuiNameR::GamePlayMiniGame));
}

TEST_F(RepairFlow, AWonBoardRepairsTheTankOnceTheMapIsBackAndLeavesNoScreenOpen) {
  MinigameManager* m = EnterMiniGame();
  ASSERT_NE(m, nullptr);
  // Solve as a player would: one quarter turn at a time, each let finish.
  std::vector<PipeGrid::GridPiece> board;
  // Filled in step with board, so a piece number in the solver's answer points to the real pipe at
  // the same index.
  std::vector<Pipe*> pieces;
  for (const auto& p : m->PipeList()) {
    pieces.push_back(p.Get());
    board.push_back(p->AsGridPiece());
  }
  const PipeSolver::Solution s = PipeSolver::Solve(board);
  ASSERT_TRUE(s.solved);
  for (const PipeSolver::Step& step : s.path)
    for (int i = 0; i < step.taps; ++i) {
      // A step of 3 taps makes three turns and takes about 1.8 seconds of game time.
      pieces[static_cast<size_t>(step.piece)]->RotatePipe(MinigameManager::TapTurnTime);
      Steps(0.6f);
    }
  ASSERT_TRUE(StepUntil([&] { return Shown(GuiNameR::WinMiniGame); }, 60));
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Win);
  auto* win = game->world().FindObjectOfType<UIWinMiniGame>();
  ASSERT_NE(win, nullptr);
  Steps(1);  // its opening played
  win->backButton->Press();
  win->backButton->Press();  // a second press while the scene changes asks for nothing more
  ASSERT_TRUE(StepUntil([&] { return Active() == "Map 0" && Tank(); }, 10));
  ASSERT_TRUE(StepUntil([&] { return !Tank()->IsBroken(); }, 5));
  Steps(5);
  // The same five names as after the back button: a second press that asked for another load would
  // add to them.
  EXPECT_EQ(loads, (std::vector<std::string>{"World", "Map 0", "MiniGamePipe", "World", "Map 0"}));
  EXPECT_FALSE(Tank()->IsBroken());
  EXPECT_FALSE(Shown(GuiNameR::WinMiniGame)) << "its closing is not left to a tween the map kills";
  TankManagerR* tanks = TankManagerR::Ins();
  ASSERT_NE(tanks, nullptr);
  EXPECT_LE(tanks->brokeWaitTime, 600.0f) << "a new wait was drawn";
  game->Shutdown();
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir));
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(store.GetInt("IsFishTankBroken" + kTank, -1), 0);
  EXPECT_LE(store.GetFloat(TankManagerR::BrokentWaitTimeKey, 0), 600.0f);
}

// The debug panel stays hidden for a player; once the cheat is on, the next board shows it.
TEST_F(RepairFlow, TheDebugPanelShowsOnlyWhileTheGameCheats) {
  MinigameManager* m = EnterMiniGame();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->hack.Get(), nullptr);
  EXPECT_FALSE(m->hack->ActiveInHierarchy());
  // The board already up was loaded without the cheat, so it is loaded again before the panel is
  // expected.
  GameManagerR::Ins()->TurnOnCheat();
  ASSERT_TRUE(scenes->LoadScene(SceneNamesR::PipeMiniGame));
  Steps(0.5f);
  m = game->world().FindObjectOfType<MinigameManager>();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->hack.Get(), nullptr);
  EXPECT_TRUE(m->hack->ActiveInHierarchy());
}

TEST_F(RepairFlow, TheDebugPanelReadsALevelNumberReloadsTheBoardAndOpensTheWinScreen) {
  GameManagerR::Ins()->TurnOnCheat();
  MinigameManager* m = EnterMiniGame();
  ASSERT_NE(m, nullptr);
  auto* hack = game->world().FindObjectOfType<Hack>();
  ASSERT_NE(hack, nullptr);
  ASSERT_TRUE(hack->LevelInput && hack->WinButton && hack->UpdateLevelButton);

  // Typed as a player types: focus, text events, a backspace.
  engine::Input& input = engine::Input::Of(game->world());
  hack->LevelInput->ActivateInputField();
  input.QueueText("12x");
  Steps(0.1f);
  {
    engine::LogCapture log;
    EXPECT_EQ(hack->GetInputFieldValue(), std::nullopt);
    EXPECT_TRUE(log.Contains("'12x' is not a whole number")) << log.Joined();
  }
  input.QueueKey(engine::KeyCode::Backspace, true);
  input.QueueKey(engine::KeyCode::Backspace, false);
  Steps(0.1f);
  EXPECT_EQ(hack->GetInputFieldValue(), std::optional<int>(12));
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Empty text and a fraction give nothing, a sign and outer spaces are accepted, and 99999999999
  // is refused because it is beyond 2147483647, the largest 32-bit int.
  for (const Case& c : {Case{"", std::nullopt}, Case{"-3", -3}, Case{"4.5", std::nullopt}, Case{" 7 ", 7},
                        Case{"99999999999", std::nullopt}}) {
    engine::LogCapture log;
    hack->LevelInput->SetText(c.text);
    EXPECT_EQ(hack->GetInputFieldValue(), c.value) << "'" << c.text << "'";
    // The negation asks whether the optional is empty, not whether its number is zero.
    EXPECT_EQ(log.Contains("is not a whole number"), !c.value) << "'" << c.text << "'";
  }

  const size_t loadsBefore = loads.size();
  // The field still holds 99999999999, which reads as no number, so the board has to reload
  // without a usable level as well.
  hack->UpdateLevelButton->Press();
  Steps(0.5f);
  ASSERT_EQ(loads.size(), loadsBefore + 1);
  EXPECT_EQ(loads.back(), SceneNamesR::PipeMiniGame);
  m = game->world().FindObjectOfType<MinigameManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Play);

  hack = game->world().FindObjectOfType<Hack>();
  ASSERT_NE(hack, nullptr);
  EXPECT_FALSE(Shown(GuiNameR::WinMiniGame));
  hack->WinButton->Press();
  Steps(0.1f);
  EXPECT_TRUE(Shown(GuiNameR::WinMiniGame));
  EXPECT_EQ(Active(), SceneNamesR::PipeMiniGame);
}

}  // namespace
