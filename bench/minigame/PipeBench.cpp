// The pipe board: one frame of water on the grid (links, wetness, flow marking, the pass
// countdowns and the win check) for a shipped level, and the solver the level tool and the
// autopilot use, on the same boards.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "minigame/MinigameManager.h"
#include "minigame/Pipe.h"
#include "minigame/PipeManager.h"
#include "minigame/PipeSolver.h"
#include "minigame/ReadLevelData.h"

namespace {

struct Board {
  engine::World world;
  MinigameManager* manager = nullptr;

  explicit Board(int level) {
    world.MakeCurrent();
    world.Emplace<engine::PrefsStore>();
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    engine::RoutineSystem::Install(world);
    engine::TweenSystem::Of(world);
    engine::PhysicsWorld::Of(world);
    engine::Input::Install(world);
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Minigame Manager");
    auto* reader = g->AddComponent<ReadLevelData>();
    reader->sheetLevelData = engine::AssetRef<SheetLevelData>(engine::Resources::Load<SheetLevelData>("Datas/MiniGame/SheetLevelData"));
    reader->waterSourcePipe = engine::Resources::Load<engine::GameObject>("Templates/MiniGame/WaterSourcePipe");
    reader->straightPipe = engine::Resources::Load<engine::GameObject>("Templates/MiniGame/StraightPipe");
    reader->curvyPipe = engine::Resources::Load<engine::GameObject>("Templates/MiniGame/CurvyPipe");
    reader->targetPipe = engine::Resources::Load<engine::GameObject>("Templates/MiniGame/TargetPipe");
    manager = g->AddComponent<MinigameManager>();
    manager->fixedLevel = level;
    engine::GameObject* root = world.CreateGameObject("Board", g->transform());
    root->AddComponent<PipeManager>();
    manager->readLevelData = reader;
    manager->pipeManager = root->transform();
    world.EndConstruction();
    world.Frame(1.0f / 60.0f);
  }
};

void BM_BoardFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  Board b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.world.Frame(1.0f / 60.0f);
  state.counters["pieces"] = static_cast<double>(b.manager->PipeList().size());
}
BENCHMARK(BM_BoardFrame)->Arg(1)->Arg(8)->Arg(28)->Unit(benchmark::kMicrosecond);

void BM_Solve(benchmark::State& state) {
  engine::LogCapture quiet;
  Board b(static_cast<int>(state.range(0)));
  std::vector<PipeGrid::GridPiece> board;
  for (const auto& p : b.manager->PipeList()) board.push_back(p->AsGridPiece());
  int turns = 0;
  for (auto _ : state) {
    PipeSolver::Solution s = PipeSolver::Solve(board);
    turns = s.turns;
    benchmark::DoNotOptimize(s);
  }
  state.counters["pieces"] = static_cast<double>(board.size());
  state.counters["taps"] = turns;
}
BENCHMARK(BM_Solve)->Arg(8)->Arg(28)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
