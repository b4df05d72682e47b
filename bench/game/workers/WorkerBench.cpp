// Workers, headless: a frame of "Map 0" as the command line runs it, on a profile that owns four
// tanks, the level to fish their kinds, and none, one or both of the map's workers, which then
// dive, catch and deliver for the length of the run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "bench/common/MapBoot.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/bots/WorkerBotR.h"

using namespace engine;

namespace {

using benchmap::kStep;
// Features of Templates/Map0/Facilities: four tanks, then the two workers.
const char* const kTanks[] = {"39ee1ce8b5de7c4f58c8be083400bdc5", "dfbdf77187cf92f417e522cf6ae047a2",
                              "6aab10dec2761f24810d2bd4376df10f", "37a7b4622bba3abecb940f33e08095cd"};
const char* const kWorkers[] = {"06fcea72ead2f62b65270b8bb7754667", "e9324553b5bb726767120ef95b27cfe1"};

void BM_Map0WithWorkers(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  const std::string profile = (std::filesystem::temp_directory_path() / ("bench-workers-" + std::to_string(workers))).string();
  std::filesystem::remove_all(profile);
  LogCapture quiet;
  {
    // The profile is written before the game reads it.
    PrefsStore prefs;
    if (!prefs.Open(profile)) {
      state.SkipWithError("no profile");
      return;
    }
    prefs.SetInt("LEVEL", 3);
    for (const char* t : kTanks) prefs.SetInt(std::string("IS_UNLOCK_BUY_ZONE") + t, 1);
    for (int i = 0; i < workers; ++i) prefs.SetInt(std::string("IS_UNLOCK_BUY_ZONE") + kWorkers[i], 1);
    prefs.Close();
  }
  std::unique_ptr<app::Game> booted = benchmap::BootIntoMap(state, profile);
  if (!booted) return;
  app::Game& game = *booted;
  World& w = game.world();
  for (int i = 0; i < 60 * 10; ++i) game.Step(kStep);  // the workers are on their way
  for (auto _ : state) game.Step(kStep);
  int working = 0;
  for (WorkerBotR* b : w.FindObjectsOfType<WorkerBotR>()) working += !b->StateMachine()->CurrentStateName.empty();
  state.counters["workers"] = working;
  game.Shutdown();
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_Map0WithWorkers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
