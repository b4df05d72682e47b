// The whole game, headless, as the command line runs it: the boot from the first scene until the
// map is in play (what it costs beyond the game's own waits, which are game time), a frame of the
// map once it runs, how much faster than real time that is, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr float kStep = app::Game::kHeadlessStep;
constexpr const char* kMap = "Map 0";
// After the map loads, its loading screen covers it for 1.5 s; the map is in play after that.
constexpr int kFramesAfterLoad = 120;

std::string FreshProfile() {
  static int n = 0;
  const std::string dir = (std::filesystem::temp_directory_path() / ("bench-game-" + std::to_string(n++))).string();
  std::filesystem::remove_all(dir);
  return dir;
}

app::Options HeadlessOptions(const std::string& profile) {
  app::Options o;
  o.headless = true;
  o.profileDir = profile;
  o.seed = 1;
  return o;
}

bool MapActive(app::Game& g) {
  auto* scenes = g.world().GetService<engine::SceneManager>();
  return scenes && scenes->GetActiveScene().name == kMap;
}

// Steps until the map is in play; the number of frames it took, or -1.
int BootToMap(app::Game& g) {
  for (int frame = 0; frame < 60 * 60; ++frame) {
    g.Step(kStep);
    if (MapActive(g)) {
      for (int i = 0; i < kFramesAfterLoad; ++i) g.Step(kStep);
      return frame + 1 + kFramesAfterLoad;
    }
  }
  return -1;
}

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

}  // namespace

BENCHMARK_MAIN();
