// Frames of the real "Map 0", headless at the fixed step: with its default creatures, with none
// (the same map, side by side) and with 2,000 creatures spread over its pools — as placed, all of
// them simulated, and none of them seen or near.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/AquariumManagerR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishR.h"
#include "services/consent/AdConsentSetting.h"

namespace {

constexpr float kStep = app::Game::kHeadlessStep;

// A booted game on "Map 0" in a fresh profile; the pools have had time to fill.
struct MapRun {
  explicit MapRun(int extraCreatures) {
    char tmpl[] = "/tmp/sealife-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    app::Options o;
    o.headless = true;
    o.profileDir = dir;
    game = std::make_unique<app::Game>(o);
    if (!game->Init()) return;
    AdConsentSetting::SetShowGDPR(true);  // answered on an earlier launch
    auto* scenes = game->world().GetService<engine::SceneManager>();
    for (int i = 0; i < 60 * 20 && scenes->GetActiveScene().name != "Map 0"; ++i) game->Step(kStep);
    for (int i = 0; i < 60 * 3; ++i) game->Step(kStep);
    managers = FindManagers();
    AquariumManagerR* map = AquariumManagerR::Ins();
    // Extra creatures go into the pools in turn, at random points of each.
    for (int i = 0; i < extraCreatures && map && !managers.empty(); ++i) {
      FishManagerR* m = managers[static_cast<size_t>(i) % managers.size()];
      if (FishR* f = map->SpawnFish(m->MarinerData() ? m->MarinerData() : managers[0]->MarinerData(),
                                    m->Pool()->GetRandomPoint()))
        m->PushFish(f);
    }
    for (int i = 0; i < 30; ++i) game->Step(kStep);
  }
  ~MapRun() {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  std::vector<FishManagerR*> FindManagers() {
    return game->world().FindObjectsOfType<FishManagerR>();
  }
  int Creatures() const {
    int n = 0;
    for (FishManagerR* m : managers) n += m->SpawnedCount();
    return n;
  }
  // Switches every pool, its manager and its creatures off.
  void RemoveCreatures() {
    for (FishManagerR* m : managers) m->gameObject()->SetActive(false);
  }

  std::string dir;
  std::unique_ptr<app::Game> game;
  std::vector<FishManagerR*> managers;
};

void Frames(benchmark::State& state, MapRun& run) {
  if (run.managers.empty()) {
    state.SkipWithError("Map 0 has no creature pools");
    return;
  }
  for (auto _ : state) run.game->Step(kStep);
  state.counters["creatures"] = run.Creatures();
}

void BM_MapFrameDefaultCreatures(benchmark::State& state) {
  MapRun run(0);
  Frames(state, run);
}

void BM_MapFrameNoCreatures(benchmark::State& state) {
  MapRun run(0);
  run.RemoveCreatures();
  Frames(state, run);
  state.counters["creatures"] = 0;
}

void BM_MapFrame2000Creatures(benchmark::State& state) {
  MapRun probe(0);
  const int extra = 2000 - probe.Creatures();
  probe.game.reset();
  MapRun run(extra);
  Frames(state, run);
}

void BM_MapFrame2000CreaturesOffScreen(benchmark::State& state) {
  MapRun probe(0);
  const int extra = 2000 - probe.Creatures();
  probe.game.reset();
  MapRun run(extra);
  // The fisherman far away and the camera looking away: the creatures are neither seen nor near.
  if (AquariumManagerR* map = AquariumManagerR::Ins()) {
    map->xRange = map->zRange = 0;
    if (FisherManR* player = map->Player()) player->transform()->SetPosition({0, 0, -400});
  }
  for (int i = 0; i < 30; ++i) run.game->Step(kStep);
  Frames(state, run);
}

// Every creature simulated: the activity box around the fisherman covers the whole sea.
void BM_MapFrame2000CreaturesAllActive(benchmark::State& state) {
  MapRun probe(0);
  const int extra = 2000 - probe.Creatures();
  probe.game.reset();
  MapRun run(extra);
  if (AquariumManagerR* map = AquariumManagerR::Ins()) map->xRange = map->zRange = 1000;
  for (int i = 0; i < 30; ++i) run.game->Step(kStep);
  Frames(state, run);
}

}  // namespace

BENCHMARK(BM_MapFrameNoCreatures)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MapFrameDefaultCreatures)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MapFrame2000Creatures)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MapFrame2000CreaturesAllActive)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MapFrame2000CreaturesOffScreen)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
  engine::Log::SetInfoEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
