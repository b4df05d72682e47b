// Preference reads and writes against a plain hash lookup, and the end-of-frame commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"

using namespace engine;

namespace {

// Times single preference reads and writes next to a bare unordered_map find, then saves of
// changed keys to disk. Each store benchmark opens its store on a new temporary directory and
// prepares its keys before the timed loop, so building key strings is not measured. The directory
// object is declared before the store, so the store is destroyed first and the files are removed
// after it.
class TempProfile {
 public:
  TempProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "aquarium-prefs-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real directory name after success;
    // on failure the path is left empty.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempProfile() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Keys like the game's: a prefix and a 32-digit identifier.
std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  // 28 zeros and four digits make the 32; for example i = 7 ends in 1007. The width holds while i
  // stays below 9000.
  for (int i = 0; i < n; ++i) keys.push_back("FISH_TANK_COUNT_" + std::string(28, '0') + std::to_string(1000 + i));
  return keys;
}

void BM_HashLookupBaseline(benchmark::State& state) {
  const auto keys = Keys(1000);
  std::unordered_map<std::string, int> map;
  for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
  size_t i = 0;
  for (auto _ : state) {
    auto it = map.find(keys[i++ % keys.size()]);
    benchmark::DoNotOptimize(it->second);
  }
}
BENCHMARK(BM_HashLookupBaseline);

void BM_GetInt(benchmark::State& state) {
  TempProfile dir;
  PrefsStore store;
  store.Open(dir.Path());
  const auto keys = Keys(1000);
  for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()], -1));
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
  TempProfile dir;
  PrefsStore store;
  store.Open(dir.Path());
  const auto keys = Keys(1000);
  for (size_t i = 0; i < keys.size(); i += 2) store.SetInt(keys[i], static_cast<int>(i));
  size_t i = 1;
  // Only even indexes were stored. Starting at 1 and stepping by 2 over 1000 keys keeps to odd
  // ones, even after wrapping (1001 % 1000 = 1); an odd key count would break this.
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[i % keys.size()], -1));
    i += 2;
  }
}
BENCHMARK(BM_GetIntMissing);

void BM_GetString(benchmark::State& state) {
  TempProfile dir;
  PrefsStore store;
  store.Open(dir.Path());
  store.SetString("PLAYER_BAG", std::string(200, 'x'));  // a bag's JSON, about this long
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("PLAYER_BAG"));
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
  TempProfile dir;
  PrefsStore store;
  store.Open(dir.Path());
  const auto keys = Keys(100);
  int v = 0;
  size_t i = 0;
  for (auto _ : state) store.SetInt(keys[i++ % keys.size()], ++v);
}
BENCHMARK(BM_SetInt);

// One frame's end: 100 changed keys written and committed.
void BM_Commit(benchmark::State& state) {
  TempProfile dir;
  PrefsStore store;
  store.Open(dir.Path());
  const auto keys = Keys(static_cast<int>(state.range(0)));
  for (const auto& k : Keys(1000)) store.SetInt(k, 0);  // a profile of some size
  // Commits the initial profile now, so the first timed save carries only the loop's changes.
  store.Save();
  int v = 0;
  for (auto _ : state) {
    // A new value each pass makes every write a real change.
    ++v;
    for (const auto& k : keys) store.SetInt(k, v);
    if (!store.Save()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Commit)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// A long run's commits as the game makes them: frame after frame a few counters change (coins,
// tank counts, zone prices), now and then a bag is written again, and each frame's end commits
// through the world's preference system. Every frame is timed on its own, back to back as a
// headless run plays them (second argument 0), or with the rest of a frame's time idle as a
// played game has it (the second argument, in microseconds); the counters give the
// distribution: a frame's commit is what holds the frame up. "commits" against the frames shows
// how many commits were put off to a later frame while a fold held the log.
void BM_LongRunCommits(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const auto pace = std::chrono::microseconds(state.range(1));
  const bool writes = state.range(2) != 0;  // without: the machine's own noise, for comparison
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(frames));
  double commits = 0;
  for (auto _ : state) {
    TempProfile dir;
    World world;
    PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
    const auto keys = Keys(400);
    for (const auto& k : keys) store.SetInt(k, 0);  // a profile of some size
    world.Frame(1.0f / 60.0f);
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    for (int f = 0; f < frames; ++f) {
      const int changed = 1 + static_cast<int>(rng() % 6);
      for (int i = 0; i < changed && writes; ++i) store.SetInt(keys[pick(rng)], f);
      if (f % 40 == 0 && writes) store.SetString("PLAYER_MAIN_BAG_DATA", std::string(1500 + f % 700, 'b'));
      const auto t0 = std::chrono::steady_clock::now();
      world.Frame(1.0f / 60.0f);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      if (pace.count() > 0) std::this_thread::sleep_until(t0 + pace);
    }
    if (!store.Save()) state.SkipWithError("the last commit did not land");
    commits = static_cast<double>(store.CommitCount());
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p999_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
  state.counters["commits"] = commits;
  state.counters["over_1ms"] = static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}
BENCHMARK(BM_LongRunCommits)
    ->Args({30000, 0, 1})
    ->Args({6000, 2000, 1})
    ->Args({6000, 2000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
