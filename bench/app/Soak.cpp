// The soak run: the autopilot plays "Map 0" headless for hours of game time, as fast as the
// machine allows, while the invariants of a sound game are checked every second of game time:
// coins and counts never negative, no bag above its capacity, every tank's saved count equal to
// the creatures it shows (or has on the way in), and, between the first and the last report, no
// growth of pooled objects or of memory. Prints a report every ten game minutes and exits 1 on
// the first broken invariant or on growth.
//   soak [--hours H] [--profile DIR]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "foundation/common/RecylableObject.h"
#include "game/facilities/FishTankR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishR.h"

namespace {

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

struct Check {
  engine::World& w;
  std::string failure;

  void Fail(const std::string& what) {
    if (failure.empty()) failure = what;
  }
  void Run() {
    if (DataManagerR::Coin() < 0) Fail("coins below zero: " + std::to_string(DataManagerR::Coin()));
    for (PlayerR* p : w.FindObjectsOfType<PlayerR>()) {
      BagDataR* bag = p->MainBagData();
      if (!bag) continue;
      if (bag->GetCount() < 0) Fail("the bag holds " + std::to_string(bag->GetCount()));
      if (!bag->IsInfinityCapacity() && bag->Capacity() > 0 && bag->GetCount() > bag->Capacity())
        Fail("the bag holds " + std::to_string(bag->GetCount()) + " of " + std::to_string(bag->Capacity()));
    }
    for (FishTankR* tank : w.FindObjectsOfType<FishTankR>()) {
      const int saved = tank->FishCount();
      if (saved < 0) Fail(tank->gameObject()->Path() + ": count " + std::to_string(saved));
      int shown = static_cast<int>(tank->JumpingFishCount());
      for (const auto& f : tank->SpawnedFishes())
        if (f) ++shown;
      if (tank->IsUnlocked() && !tank->IsBroken() && shown != saved)
        Fail(tank->gameObject()->Path() + ": saved " + std::to_string(saved) + ", shown " + std::to_string(shown));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  double hours = 2;
  std::string profile = (std::filesystem::temp_directory_path() / "aquarium-soak").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--hours") hours = std::atof(argv[i + 1]);
    else if (a == "--profile") profile = argv[i + 1];
  }
  std::filesystem::remove_all(profile);

  // Quiet, and nothing kept: a capture would hold every line and look like a leak.
  engine::Log::SetStderrEnabled(false);
  int warnings = 0;
  engine::Log::AddSink([&warnings](engine::LogLevel level, const std::string&) {
    if (level != engine::LogLevel::Info) ++warnings;
  });
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.seed = 1;
  o.profileDir = profile;
  app::Game game(o);
  if (!game.Init()) {
    std::fprintf(stderr, "soak: the game did not start\n");
    return 1;
  }
  const int framesPerSecond = 60;
  const long total = static_cast<long>(hours * 3600 * framesPerSecond);
  const long reportEvery = 10L * 60 * framesPerSecond;
  double firstMb = 0, firstPooled = 0;
  size_t lastPooled = 0;
  double lastMb = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (long frame = 1; frame <= total; ++frame) {
    game.Step(app::Game::kHeadlessStep);
    if (frame % framesPerSecond) continue;
    Check check{game.world(), {}};
    check.Run();
    if (!check.failure.empty()) {
      std::printf("FAIL at %.1f game minutes: %s\n", frame / 3600.0, check.failure.c_str());
      return 1;
    }
    if (frame % reportEvery == 0) {
      const auto pooled = game.world().FindObjectsOfType<KeloExtension::RecylableObject>(true);
      lastPooled = pooled.size();
      std::map<std::string, std::pair<int, int>> byPool;  // in play, parked
      for (auto* r : pooled) (r->IsInPool() ? byPool[r->PoolName()].second : byPool[r->PoolName()].first)++;
      std::string pools;
      for (const auto& [name, n] : byPool) pools += " " + name + " " + std::to_string(n.first) + "/" + std::to_string(n.second);
      lastMb = ResidentMegabytes();
      if (firstMb == 0) {
        firstMb = lastMb;
        firstPooled = static_cast<double>(lastPooled);
      }
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::printf("%6.0f game min  %7.1f s wall  level %d  coins %d  pooled %zu  rss %.1f MB  warnings %d\n",
                  frame / 3600.0, wall, DataManagerR::Level(), DataManagerR::Coin(), lastPooled, lastMb, warnings);
      if (std::getenv("SOAK_POOLS")) {
        int sea = 0, quota = 0, inTanks = 0;
        for (FishManagerR* m : game.world().FindObjectsOfType<FishManagerR>()) {
          sea += m->SpawnedCount();
          quota += m->FishQuantities();
        }
        for (FishTankR* t : game.world().FindObjectsOfType<FishTankR>()) inTanks += t->FishCount();
        std::printf("        at sea %d (quotas %d), in tanks %d; in play/parked:%s\n", sea, quota, inTanks, pools.c_str());
      }
      std::fflush(stdout);
    }
  }
  game.Shutdown();
  // Growth past the first report: a leak, not a warm-up. A little slack for allocator noise.
  const bool pooledFlat = lastPooled <= firstPooled * 1.05 + 10;
  const bool memoryFlat = lastMb <= firstMb * 1.10 + 5;
  std::printf("soak %.1f h: %s (pooled %.0f -> %zu, rss %.1f -> %.1f MB)\n", hours,
              pooledFlat && memoryFlat ? "passed" : "FAILED: growth", firstPooled, lastPooled, firstMb, lastMb);
  return pooledFlat && memoryFlat ? 0 : 1;
}
