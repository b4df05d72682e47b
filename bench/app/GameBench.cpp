// The whole game, headless, as the command line runs it: the boot from the first scene until the
// map is in play (what it costs beyond the game's own waits, which are game time), a frame of the
// map once it runs, how much faster than real time that is, and the process's peak memory; the
// same with the autopilot playing; and a frame of the map raised to a stress population (2,000
// creatures, 300 visitors) through the game's own components.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "bench/common/MapBoot.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "game/bots/VisitorBotR.h"
#include "game/facilities/ExhibitionTankManagerR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/TankManagerR.h"
#include "game/sealife/FishManagerR.h"

namespace {

using benchmap::HeadlessOptions;
using benchmap::kStep;
// After the map loads, its loading screen covers it for 1.5 s; the map is in play after that.
constexpr int kFramesAfterLoad = 120;

std::string FreshProfile() {
  static int n = 0;
  const std::string dir = (std::filesystem::temp_directory_path() / ("bench-game-" + std::to_string(n++))).string();
  std::filesystem::remove_all(dir);
  return dir;
}

// Steps until the map is in play; the number of frames it took, or -1.
int BootToMap(app::Game& g) { return benchmap::BootToMap(g, kFramesAfterLoad); }

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_BootToMap(benchmark::State& state) {
  engine::LogCapture quiet;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string profile = FreshProfile();
    state.ResumeTiming();
    {
      app::Game g(HeadlessOptions(profile));
      if (!g.Init() || (frames = BootToMap(g)) < 0) {
        state.SkipWithError("the game did not reach the map");
        return;
      }
      g.Shutdown();
    }
    state.PauseTiming();
    std::filesystem::remove_all(profile);
    state.ResumeTiming();
  }
  state.counters["gameSeconds"] = frames * kStep;
  state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_BootToMap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MapFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  const std::string profile = FreshProfile();
  app::Game g(HeadlessOptions(profile));
  if (!g.Init() || BootToMap(g) < 0) {
    state.SkipWithError("the game did not reach the map");
    return;
  }
  for (auto _ : state) g.Step(kStep);
  // Game time over the real time it took: how much faster than real time the map runs.
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStep, benchmark::Counter::kIsRate);
  state.counters["peakMB"] = PeakMegabytes();
  g.Shutdown();
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The map with the autopilot playing, as `--autoplay` runs it: after a game minute of play (the
// first zones bought, creatures caught, the first buyers on their way), frames of the game in
// play, with the pilot's decisions, the player's character body and the bots' crowd.
void BM_MapFrameAutopilot(benchmark::State& state) {
  engine::LogCapture quiet;
  const std::string profile = FreshProfile();
  app::Options options = HeadlessOptions(profile);
  options.autoplay = true;
  app::Game g(options);
  if (!g.Init() || BootToMap(g) < 0) {
    state.SkipWithError("the game did not reach the map");
    return;
  }
  for (int frame = 0; frame < 60 * 60; ++frame) g.Step(kStep);
  for (auto _ : state) g.Step(kStep);
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStep, benchmark::Counter::kIsRate);
  g.Shutdown();
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MapFrameAutopilot)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// --- the stress population ---

constexpr int kStressCreatures = 2000;
constexpr int kStressVisitors = 300;
// Of the visitors, how many may be inside the hall at once; the rest queue (or walk in or out).
constexpr int kStressViewing = 100;

int LiveVisitors(engine::World& w) {
  int n = 0;
  for (VisitorBotR* v : w.FindObjectsOfType<VisitorBotR>()) n += !v->IsInPool();
  return n;
}

int LiveCreatures(engine::World& w) {
  int n = 0;
  for (FishManagerR* m : w.FindObjectsOfType<FishManagerR>()) n += m->SpawnedCount();
  return n;
}

// Points on the walkable beach in rows of `perRow`, `spacing` apart, from `first` towards -x, rows
// towards -z; a snake turns at the end of each row, so that each point neighbours the one before.
std::vector<engine::Transform*> PointsOnTheBeach(engine::World& w, engine::Transform* parent, int count, int perRow,
                                                 engine::Vector3 first, float spacing, bool snake) {
  std::vector<engine::Transform*> out;
  for (int i = 0; static_cast<int>(out.size()) < count && i < count * 2; ++i) {
    const int row = i / perRow, column = snake && row % 2 ? perRow - 1 - i % perRow : i % perRow;
    const engine::Vector3 p =
        first - engine::Vector3(spacing * static_cast<float>(column), 0, spacing * static_cast<float>(row));
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(p, &hit, 1.0f, engine::NavMesh::AllAreas)) continue;
    engine::GameObject* g = w.CreateGameObject("Stress Point", parent);
    g->transform()->SetPosition(hit.position);
    out.push_back(g->transform());
  }
  return out;
}

// Raises the booted map to the stress population: every creature pool's quota so that they hold
// kStressCreatures together (they fill one creature a frame each, as they do in play), and the
// exhibition hall to a queue and a hall large enough for kStressVisitors, with a creature in a
// tank so that visitors come, spawned as fast as the hall checks. False when the map lacks a part.
bool RaiseToStress(app::Game& g) {
  engine::World& w = g.world();
  std::vector<FishManagerR*> pools;
  for (FishManagerR* m : w.FindObjectsOfType<FishManagerR>())
    if (m->IsReachLevel()) pools.push_back(m);
  auto* hall = w.FindObjectOfType<ExhibitionTankManagerR>();
  TankManagerR* tanks = TankManagerR::Ins();
  if (pools.empty() || !hall || !tanks || tanks->Tanks().empty() || !tanks->Tanks().front()) return false;
  for (size_t i = 0; i < pools.size(); ++i) {
    const size_t share = kStressCreatures / pools.size() + (i < kStressCreatures % pools.size() ? 1 : 0);
    pools[i]->quantitiesByLevel.assign(8, static_cast<int>(share));
    pools[i]->OnLevelChange();
  }
  tanks->Tanks().front()->SetFishCount(4);
  // The queue goes on in a snake over the open beach west of the snack corner, behind the hall's
  // own line; the viewing points spread over the open beach north of the tanks.
  const int slots = kStressVisitors - kStressViewing - static_cast<int>(hall->queuePositions.size());
  for (engine::Transform* t : PointsOnTheBeach(w, hall->transform(), slots, 28, {6, 0, -12.4f}, 1.2f, true))
    hall->queuePositions.emplace_back(t);
  for (engine::Transform* t : PointsOnTheBeach(w, hall->transform(), kStressViewing, 21, {26, 0, 16.4f}, 2.6f, false))
    hall->visitPositions.emplace_back(t);
  hall->maxViewingCustomer = kStressViewing;
  hall->queueCaller.SetTime(0.05f, 0.05f);
  hall->caller.SetTime(0.05f, 0.05f);
  // Up to two minutes of game time for the pools to fill and the visitors to come.
  for (int frame = 0; frame < 60 * 120; ++frame) {
    g.Step(kStep);
    if (frame % 60 == 0 && LiveCreatures(w) >= kStressCreatures && LiveVisitors(w) >= kStressVisitors) break;
  }
  return true;
}

void BM_MapFrameStress(benchmark::State& state) {
  engine::LogCapture quiet;
  const std::string profile = FreshProfile();
  app::Game g(HeadlessOptions(profile));
  if (!g.Init() || BootToMap(g) < 0 || !RaiseToStress(g)) {
    state.SkipWithError("the game did not reach the map, or the map lacks its pools, hall or tanks");
    return;
  }
  double visitors = 0, creatures = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    g.Step(kStep);
    if (++frames % 30 == 0) {
      state.PauseTiming();
      visitors += LiveVisitors(g.world());
      creatures += LiveCreatures(g.world());
      state.ResumeTiming();
    }
  }
  const double samples = std::max<double>(1.0, static_cast<double>(frames / 30));
  state.counters["visitors"] = visitors / samples;
  state.counters["creatures"] = creatures / samples;
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStep, benchmark::Counter::kIsRate);
  state.counters["peakMB"] = PeakMegabytes();
  g.Shutdown();
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MapFrameStress)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
