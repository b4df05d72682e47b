/*
 * Moves the game between maps and the pipe game, and passes level-ups and vibration on. LoadMap
 * stores the index and starts IELoadMap, which covers the load with the loading screen. A repair
 * crosses scenes: StartRepairTank keeps the level in PipeLevel and loads the pipe scene,
 * RepairTank marks the repair as pending, and Update retries it until a loaded map has a repairer.
 */
#include "game/flow/GameManagerR.h"

#include <algorithm>
#include <any>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/KeloSettings.h"
#include "foundation/gui/GUIController.h"
#include "foundation/gui/TransitionGUI.h"
#include "game/flow/Constants.h"
#include "game/flow/ITankRepairer.h"
#include "game/flow/LoadingGUIR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_COMPONENT(GameManagerR);

using KeloExtension::GUI::GUIController;

void GameManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "vibrateCaller", vibrateCaller);
  engine::Field(v, "configs", configs);
}

void GameManagerR::SetUp() { SetFPS(); }

int GameManagerR::CurrentMapIndex() { return SaveStore().GetInt(SaveStoreKeysR::CURRENT_MAP, 0); }
void GameManagerR::SetCurrentMapIndex(int index) { SaveStore().SetInt(SaveStoreKeysR::CURRENT_MAP, index); }

void GameManagerR::LoadMap(int index) {
  // Stored before loading begins, so the choice does not depend on the load finishing; IELoadMap
  // overwrites it if it has to fall back.
  SetCurrentMapIndex(index);
  engine::StartRoutine(this, IELoadMap(index));
}

engine::Routine GameManagerR::IELoadMap(int mapIndex) {
  // Comes before the loading screen opens, so tweens started by that opening are not killed with
  // the old ones.
  engine::Tweens::KillAll(false);
  if (GUIController* gui = GUIController::Ins()) gui->ShowGUI(GuiNameR::Loading);
  if (auto* scenes = world().GetService<engine::SceneManager>()) {
    auto op = scenes->LoadSceneAsync(SceneNamesR::Map(mapIndex));
    engine::SceneLoadOperation* loading = op.get();  // predicates hold no owners
    co_await engine::Until{[loading] { return loading->isDone; }};
    // The fallback is tried once. When FirstMap itself fails there is nothing left to turn to, and
    // the routine goes on to hide the loading screen.
    if (op->failed && mapIndex != FirstMap) {
      // A stored index of a map the game does not have (an old or damaged save) would leave
      // every start in "World": the first map it is, and it is stored so.
      engine::Log::Warning("[GameManagerR] no scene '" + SceneNamesR::Map(mapIndex) + "' for the stored map " +
                           std::to_string(mapIndex) + "; loading map " + std::to_string(FirstMap) + " instead");
      mapIndex = FirstMap;
      SetCurrentMapIndex(mapIndex);
      op = scenes->LoadSceneAsync(SceneNamesR::Map(mapIndex));
      // op now owns the second operation, so the bare pointer has to be taken again before the
      // next wait uses it.
      loading = op.get();
      co_await engine::Until{[loading] { return loading->isDone; }};
    }
  }
  // The curtain closes over the loading screen as its time runs out, so that the map comes in
  // with a fade instead of a cut, and the screen still goes at the same moment.
  using KeloExtension::GUI::TransitionGUI;
  TransitionGUI* curtain = TransitionGUI::Ins();
  // If MapSettleTime were 2 s, a timeOpen of 0.5 would give a wait of 1.5 s before the curtain
  // starts. The clamp keeps a timeOpen of 3 from making the wait negative.
  const float lead = curtain ? std::clamp(curtain->timeOpen, 0.0f, MapSettleTime) : 0.0f;
  co_await engine::Seconds{MapSettleTime - lead};
  // Looked up again, because the curtain found before the wait may be gone after it.
  curtain = TransitionGUI::Ins();
  if (curtain)
    curtain->ShowTransition(HideLoadingScreen);
  else
    HideLoadingScreen();
}

void GameManagerR::HideLoadingScreen() {
  if (GUIController* gui = GUIController::Ins()) gui->HideGUI(GuiNameR::Loading);
}

void GameManagerR::StartRepairTank(int level) {
  PipeLevel = level;
  if (LoadingGUIR* overlay = LoadingGUIR::Ins()) overlay->LoadSceneBehindCurtain(SceneNamesR::PipeMiniGame);
}

void GameManagerR::RepairTank() {
  repairPending_ = true;
  // If the pipe scene is still active this attempt returns early, and the flag stays set for
  // Update.
  TryApplyRepair();
}

void GameManagerR::TryApplyRepair() {
  if (!repairPending_) return;
  auto* scenes = world().GetService<engine::SceneManager>();
  // rfind at position 0 is a starts-with test: "Map 3" passes, "MiniGamePipe" and "World" do not.
  // A map that is still loading has to wait as well.
  if (!scenes || scenes->GetActiveScene().name.rfind("Map ", 0) != 0 || !scenes->GetActiveScene().isLoaded) return;
  ITankRepairer* repairer = world().FindObjectOfType<ITankRepairer>();
  if (!repairer) return;
  // Cleared only once a repairer is found, and before the call, so one win is applied once even if
  // Repair leads back here.
  repairPending_ = false;
  repairer->Repair(PipeLevel);
}

void GameManagerR::UpLevel(MarinerDataR* data) {
  DataManagerR::Uplevel();
  // Read now and captured by value, so the screen shows the level this call reached even if
  // another level-up comes during the delay.
  const int level = DataManagerR::Level();
  engine::Tweens::DelayedCall(
      LevelUpScreenDelay,
      [level, data] {
        if (GUIController* gui = GUIController::Ins())
          gui->ShowGUI(GuiNameR::LevelUp, KeloExtension::GUI::GuiParams{level, data});
      },
      true);
}

void GameManagerR::Vibrate() {
  // With vibration switched off vibrateCaller is not asked at all, so a refused request leaves it
  // as it was.
  if (DataManagerR::CanVibrate() && vibrateCaller.Call()) KeloExtension::Vibrator::SoftVibrate();
}

void GameManagerR::SetFPS() { world().screen.targetFrameRate = engine::DisplayRefreshRate(); }

void GameManagerR::Update() {
  TryApplyRepair();
  // Debug keys; a phone has no keyboard.
  using engine::Input;
  if (Input::GetKey("S")) {
    GUIController* gui = GUIController::Ins();
    if (gui && (Input::GetKeyDown("1") || Input::GetKeyDown("2"))) gui->ShowGUI(GuiNameR::Pet);
    if (gui && Input::GetKeyDown("3")) gui->ShowGUI(GuiNameR::DailyReward);
    // Runs on every frame while S is held, with or without a digit, not once per press.
    OnChangeFishConfig();
  }
}
