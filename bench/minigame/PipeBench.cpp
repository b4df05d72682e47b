// The pipe board in its shipped scene: one frame of water on the grid (links, wetness, flow marking, the pass
// countdowns and the win check) for a shipped level, and the solver the level tool and the
// autopilot use, on the same boards.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "minigame/MinigameManager.h"
#include "minigame/Pipe.h"
#include "minigame/PipeSolver.h"

namespace {

// The shipped scene, its board rebuilt as the given level.
struct Board {
  engine::World world;
  MinigameManager* manager = nullptr;

  explicit Board(int level) {
    world.MakeCurrent();
    world.Emplace<engine::PrefsStore>();
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    engine::RoutineSystem::Of(world);
    engine::TweenSystem::Of(world);
    engine::PhysicsWorld::Of(world);
    engine::Input::Of(world);
    auto& scenes = world.Emplace<engine::SceneManager>(world);
    if (!scenes.LoadScene("MiniGamePipe")) return;
    world.Frame(1.0f / 60.0f);
    manager = world.FindObjectOfType<MinigameManager>();
    if (!manager) return;
    manager->InitLevel(level);
    world.Frame(1.0f / 60.0f);
  }
};

void BM_BoardFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  Board b(static_cast<int>(state.range(0)));
  if (!b.manager) {
    state.SkipWithError("no mini game scene");
    return;
  }
  for (auto _ : state) b.world.Frame(1.0f / 60.0f);
  state.counters["pieces"] = static_cast<double>(b.manager->PipeList().size());
}
BENCHMARK(BM_BoardFrame)->Arg(1)->Arg(8)->Arg(28)->Unit(benchmark::kMicrosecond);

void BM_Solve(benchmark::State& state) {
  engine::LogCapture quiet;
  Board b(static_cast<int>(state.range(0)));
  if (!b.manager) {
    state.SkipWithError("no mini game scene");
    return;
  }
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
