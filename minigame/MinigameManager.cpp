#include "minigame/MinigameManager.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "minigame/GamePlayMiniGameGUI.h"
#include "minigame/Pipe.h"
#include "minigame/PipeConnect.h"
#include "minigame/PipeGrid.h"
#include "minigame/PipeManager.h"
#include "minigame/ReadLevelData.h"

ENGINE_COMPONENT(MinigameManager);

using KeloExtension::GUI::GUIController;

namespace {
const engine::LogChannel kLog("[MinigameManager] ");
}

void MinigameManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "ReadLevelData", readLevelData);
  engine::Field(v, "PipeManager", pipeManager);
  engine::Field(v, "CameraFollowPos", cameraFollowPos);
  engine::Field(v, "Hack", hack);
  engine::Field(v, "fixedLevel", fixedLevel);
}

void MinigameManager::Start() {
  GameManagerR* gm = GameManagerR::Ins();
  if (engine::GameObject* panel = hack.Get()) panel->SetActive(gm && gm->IsCheating);
  const int level = fixedLevel > 0 ? fixedLevel : world().random.Range(FirstRandomLevel, LastRandomLevel + 1);
  gameStatus_ = MiniGameStatus::InitLevel;
  InitLevel(level);
  gameStatus_ = MiniGameStatus::Play;
  if (GUIController* gui = GUIController::Ins()) gui->ShowGUI(GuiNameR::GamePlayMiniGame);
  if (GamePlayMiniGameGUI* screen = GameScreen(); screen && !levelError_.empty())
    screen->ShowMessage("This puzzle could not be read.\nTap back to return to your aquarium.");
}

void MinigameManager::InitLevel(int level) {
  level_ = level;
  winShown_ = false;
  timeCheckWin_ = 0;
  for (const engine::Ref<Pipe>& p : pipeList_)
    if (p) world().Destroy(p->gameObject());
  pipeList_.clear();
  ReadLevelData* reader = readLevelData.Get();
  if (!reader) {
    levelError_ = "'" + gameObject()->Path() + "' has no level reader";
    kLog.Error(levelError_);
    return;
  }
  reader->ReadData(level);
  levelError_ = reader->CurrentLevel.error;
  engine::Transform* board = pipeManager.Get();
  for (const PipeData& d : reader->CurrentLevel.pipeDatas) {
    engine::GameObject* tmpl = reader->Template(d);
    if (!tmpl) continue;
    engine::GameObject* piece = world().Instantiate(*tmpl, board);
    piece->transform()->SetLocalPosition(PipeGrid::CellPosition(d.Row(), d.Column()));
    piece->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    Pipe* pipe = piece->GetComponent<Pipe>();
    if (!pipe) {
      kLog.Error("the template '" + tmpl->name() + "' has no Pipe");
      world().Destroy(piece);
      continue;
    }
    pipe->SetCell(d.Row(), d.Column());
    pipe->InitPipe(d.id, d.pipeType, d.pipeStatus);
    pipeList_.emplace_back(pipe);
  }
  const LevelData& L = reader->CurrentLevel;
  if (engine::Transform* follow = cameraFollowPos.Get())
    follow->SetPosition({static_cast<float>(L.ColumeCount / 2 - 5), 0.0f, static_cast<float>(-(L.RowCount / 2) + 1)});
  if (board)
    if (PipeManager* pm = board->gameObject()->GetComponent<PipeManager>()) pm->FindSource();
}

void MinigameManager::Update() {
  if (gameStatus_ == MiniGameStatus::Play && engine::Input::GetMouseButtonDown(0)) TapAt(engine::Input::MousePosition());
  const float dt = world().time.deltaTime;
  for (const engine::Ref<Pipe>& p : pipeList_)
    if (p) p->StepRotation(dt);
  StepWater(dt);
}

void MinigameManager::TapAt(const engine::Vector2& screenPoint) {
  if (gameStatus_ != MiniGameStatus::Play) return;
  // A tap on a button of the screen is for the button, not for a pipe drawn under it.
  if (auto* events = world().GetService<engine::EventSystem>(); events && events->IsPointOverUI(screenPoint)) return;
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return;
  const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
  engine::Physics::SyncTransforms();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, engine::kInfinity, engine::kDefaultRaycastLayers, &hit,
                                engine::QueryTriggers::Collide) ||
      !hit.collider)
    return;
  engine::GameObject* g = hit.collider->gameObject();
  if (!g->CompareTag("Pipe")) return;
  Pipe* pipe = g->GetComponentInParent<Pipe>();
  if (pipe && (pipe->GetPipeType() == PipeType::Straight || pipe->GetPipeType() == PipeType::Curvy))
    pipe->RotatePipe(TapTurnTime);
}

void MinigameManager::FindWaterSourceForElemets() {
  std::vector<Pipe*> pieces;
  std::vector<PipeGrid::GridPiece> grid;
  for (const engine::Ref<Pipe>& p : pipeList_)
    if (Pipe* pipe = p.Get()) {
      pieces.push_back(pipe);
      grid.push_back(pipe->AsGridPiece());
    }
  const std::vector<std::vector<int>> links = PipeGrid::Links(grid);
  const std::vector<bool> wet = PipeGrid::Wet(grid, links);
  for (size_t i = 0; i < pieces.size(); ++i) {
    Pipe* pipe = pieces[i];
    for (Pipe* old : std::vector<Pipe*>(pipe->GetColliedList().begin(), pipe->GetColliedList().end())) pipe->RemovePipeCollied(old);
    for (int j : links[i]) pipe->AddPipeCollied(pieces[static_cast<size_t>(j)]);
    if (!pipe->IsWaterSource()) {
      pipe->ChangeHasWater(wet[i]);
      pipe->SetIsEnableWater(wet[i]);
    }
  }
  // Each end learns which end touches it, and whether water stands behind that one.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int q = PipeGrid::QuarterTurns(grid[i].yaw);
    for (PipeConnect* c : pieces[i]->PipeConnects()) {
      c->pipeConnecting = nullptr;
      c->isConnectedWaterResource = false;
      auto local = c->LocalSide();
      if (!local || !PipeGrid::IsRightAngle(grid[i].yaw)) continue;
      const Side facing = PipeGrid::Turned(*local, q);
      for (int j : links[i]) {
        Pipe* other = pieces[static_cast<size_t>(j)];
        int r = grid[i].row, col = grid[i].column;
        PipeGrid::Step(facing, r, col);
        if (other->Row() != r || other->Column() != col) continue;
        const int oq = PipeGrid::QuarterTurns(grid[static_cast<size_t>(j)].yaw);
        for (PipeConnect* d : other->PipeConnects())
          if (auto ds = d->LocalSide(); ds && PipeGrid::Turned(*ds, oq) == PipeGrid::Opposite(facing) && other->GetHasWater()) {
            c->pipeConnecting = d;
            c->isConnectedWaterResource = true;
          }
      }
    }
  }
}

void MinigameManager::StepWater(float dt) {
  FindWaterSourceForElemets();
  for (const engine::Ref<Pipe>& p : pipeList_)
    if (Pipe* pipe = p.Get(); pipe && !pipe->GetHasWater()) pipe->Drain();
  if (engine::Transform* board = pipeManager.Get())
    if (PipeManager* pm = board->gameObject()->GetComponent<PipeManager>()) pm->MarkFlow();
  for (const engine::Ref<Pipe>& p : pipeList_) {
    Pipe* pipe = p.Get();
    if (!pipe || pipe->IsWaterSource()) continue;
    bool entering = false;
    for (PipeConnect* c : pipe->PipeConnects()) {
      const bool flowing = c->connectState == PipeConnectState::Start && c->pipeConnecting && c->pipeConnecting->pipe &&
                           c->pipeConnecting->pipe->GetIsReadyPassWater();
      c->SetActiveWaterVfx(flowing);
      if (!flowing) continue;
      entering = true;
      if (pipe->GetPipeType() == PipeType::Target && !c->isCheckedWin) {
        c->isCheckedWin = true;
        Win();
        kLog.Info("open Win UI");
      }
    }
    pipe->StepPassWater(dt, entering);
  }
  CheckWin(dt);
}

void MinigameManager::CheckWin(float dt) {
  if (gameStatus_ == MiniGameStatus::Win || gameStatus_ == MiniGameStatus::InitLevel) return;
  const bool targetWet = std::any_of(pipeList_.begin(), pipeList_.end(), [](const engine::Ref<Pipe>& p) {
    return p && p->GetPipeType() == PipeType::Target && p->GetHasWater();
  });
  GamePlayMiniGameGUI* screen = GameScreen();
  if (!targetWet) {
    gameStatus_ = MiniGameStatus::Play;
    timeCheckWin_ = 0;
    if (screen) screen->SetBackEnabled(true);
    return;
  }
  // Counted once a frame for the whole board, so the hold lasts 0.5 s however many pieces.
  gameStatus_ = MiniGameStatus::IsCheckWin;
  if (screen) screen->SetBackEnabled(false);
  timeCheckWin_ += dt;
  if (timeCheckWin_ >= WinHoldTime - 1e-6) {
    gameStatus_ = MiniGameStatus::Win;
    if (GUIController* gui = GUIController::Ins(); gui && screen) gui->HideGUI(GuiNameR::GamePlayMiniGame);
  }
}

void MinigameManager::Win() {
  if (winShown_) return;
  winShown_ = true;
  if (GUIController* gui = GUIController::Ins()) {
    if (GameScreen()) gui->HideGUI(GuiNameR::GamePlayMiniGame);
    gui->ShowGUI(GuiNameR::WinMiniGame);
  }
}

void MinigameManager::LateUpdate() {
  if (gameStatus_ != MiniGameStatus::Win) return;
  for (const engine::Ref<Pipe>& p : pipeList_)
    if (Pipe* pipe = p.Get(); pipe && PipeGrid::IsRightAngle(pipe->Yaw())) engine::Tweens::Kill(pipe->transform());
}

GamePlayMiniGameGUI* MinigameManager::GameScreen() {
  GUIController* gui = GUIController::Ins();
  if (!gui) return nullptr;
  // Only a screen already made: a board without its screen (a test, a tool) makes none.
  auto it = gui->instantiatedGUIs.find(GuiNameR::GamePlayMiniGame);
  return it == gui->instantiatedGUIs.end() ? nullptr : dynamic_cast<GamePlayMiniGameGUI*>(it->second.Get());
}
