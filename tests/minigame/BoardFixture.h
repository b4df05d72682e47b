/*
 * Sets up and drives a small pipe board for the board, content and grid tests. The constructor
 * makes the world current and brings up its services, then Build wires the reader, manager, board,
 * follow point and camera into one scene. Tests step a frame after Build before they look at
 * pieces, and At and TapCell go through pointers that are null until Build has run. Time moves
 * only when a helper calls World::Frame, so timings can be checked to the frame.
 */
#pragma once
// A mini game scene in miniature: the real piece templates, a level table written by the test,
// a camera looking straight down on the board, stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "minigame/CameraMinigameManager.h"
#include "minigame/LevelData.h"
#include "minigame/MinigameManager.h"
#include "minigame/PieceTemplates.h"
#include "minigame/Pipe.h"
#include "minigame/PipeConnect.h"
#include "minigame/PipeManager.h"
#include "minigame/ReadLevelData.h"

namespace minigametest {

constexpr float kFrame = 1.0f / 60.0f;

// Rows of codes; missing columns are empty cells.
inline std::shared_ptr<SheetLevelData> Sheet(const std::vector<std::vector<std::string>>& rows, int level = 1) {
  auto sheet = std::make_shared<SheetLevelData>();
  for (const auto& r : rows) {
    SheetCellData row;
    // Filled first, then overwritten from the left: {"0", "126"} puts a straight in column 1 and
    // leaves "0" in the other columns.
    for (auto& c : row.cells) c = "0";
    for (size_t i = 0; i < r.size(); ++i) row.cells[i] = r[i];
    // Levels count from 1, so level 28 lands at index 27; level 0 would wrap round as an index.
    // Levels not given have no rows.
    sheet->levels[static_cast<size_t>(level - 1)].push_back(row);
  }
  return sheet;
}

class BoardFixture : public ::testing::Test {
 protected:
  BoardFixture() {
    world.MakeCurrent();
    world.Emplace<engine::PrefsStore>();
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    engine::RoutineSystem::Of(world);
    engine::TweenSystem::Of(world);
    engine::PhysicsWorld::Of(world);
    engine::Input::Of(world);
  }

  // The scene's objects around `sheet`, built as a loader would; the board is level 1 unless told.
  MinigameManager* Build(std::shared_ptr<SheetLevelData> sheet, int level = 1) {
    sheet_ = std::move(sheet);
    // References are assigned after AddComponent has returned, so the whole scene is put together
    // inside one construction bracket.
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Minigame Manager");
    reader = g->AddComponent<ReadLevelData>();
    reader->sheetLevelData = engine::AssetRef<SheetLevelData>(sheet_);
    const auto pieces = PieceTemplates::Load();
    // The loaded templates are indexed by PipeType, so the order of that enum decides which piece
    // the reader gets.
    reader->waterSourcePipe = pieces[static_cast<size_t>(PipeType::WaterSource)];
    reader->straightPipe = pieces[static_cast<size_t>(PipeType::Straight)];
    reader->curvyPipe = pieces[static_cast<size_t>(PipeType::Curvy)];
    reader->targetPipe = pieces[static_cast<size_t>(PipeType::Target)];
    manager = g->AddComponent<MinigameManager>();
    manager->fixedLevel = level;
    engine::GameObject* board = world.CreateGameObject("Board", g->transform());
    board->AddComponent<PipeManager>();
    manager->readLevelData = reader;
    manager->pipeManager = board->transform();
    follow = world.CreateGameObject("Camera Follow Pos");
    manager->cameraFollowPos = follow->transform();
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({-2, 12, -2});
    cam->transform()->SetEulerAngles({90, 0, 0});
    camera = cam->AddComponent<engine::Camera>();
    world.EndConstruction();
    return manager;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest frame: 0.5 s gives 30. Plain truncation could drop a frame when the
  // quotient falls just under a whole number.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  Pipe* At(int row, int column) const {
    for (const auto& p : manager->PipeList())
      if (p && p->Row() == row && p->Column() == column) return p.Get();
    return nullptr;
  }
  // A tap of the pointer on a cell's centre, as a finger gives it.
  void TapCell(int row, int column) {
    // Projected through the current camera, so the tap follows any change in the camera's framing.
    const engine::Vector3 s = camera->WorldToScreenPoint(PipeGrid::CellPosition(row, column) + engine::Vector3(0, 0.15f, 0));
    engine::Input* input = &engine::Input::Of(engine::World::Get());
    // Down and up go into separate frames, so each tap also advances the world by two frames.
    input->QueuePointer(0, {s.x, s.y}, engine::Input::PointerAction::Down);
    Frames(1);
    input->QueuePointer(0, {s.x, s.y}, engine::Input::PointerAction::Up);
    Frames(1);
  }

  engine::World world;
  engine::LogCapture log;
  // Borrowed from the world. A second Build repoints them but does not destroy the earlier scene;
  // the caller does that.
  ReadLevelData* reader = nullptr;
  MinigameManager* manager = nullptr;
  engine::GameObject* follow = nullptr;
  engine::Camera* camera = nullptr;

 private:
  std::shared_ptr<SheetLevelData> sheet_;
};

}  // namespace minigametest
