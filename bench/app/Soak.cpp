// The soak run: the autopilot plays "Map 0" headless for hours of game time, as fast as the
// machine allows, while the invariants of a sound game are checked every second of game time:
// coins and counts never negative, no bag above its capacity, the player still in the world,
// every creature object owned by one place at a time, every tank's saved count equal to the
// creatures really swimming in it (or on the way in), and creatures bounded by what the content
// holds. Once the counter has made its first sale, a game hour without one fails: the shop has
// stalled. Growth is measured from a steady state: pooled objects other than creatures, and
// memory, must stay flat between the report halfway through the run and the last one. Prints a
// report every ten game minutes and exits 1 on the first broken invariant, a stall or growth.
//   soak [--hours H, 10 unless given] [--profile DIR]   SOAK_POOLS=1 adds where creatures and pooled objects are
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "foundation/common/RecylableObject.h"
#include "game/bots/BuyerBotR.h"
#include "game/facilities/CashierDeskR.h"
#include "game/facilities/FishTankR.h"
#include "game/player/FishBagR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/screens/TankCountFPR.h"
#include "game/profile/DataManagerR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishModelR.h"
#include "game/sealife/FishR.h"

namespace {

// Creatures between two owners (flying into a bag, jumping back to the sea) belong to none for
// a moment; more than this many at once is a leak.
constexpr int kInFlightAllowance = 20;
// Below this height the player has fallen out of the world.
constexpr float kLowestGround = -50.0f;
// Game seconds without a sale, past the first one, that mean the shop has stalled: buyers come
// every few seconds and the slowest stretch of a sound run serves one every few minutes.
constexpr long kLongestWithoutSale = 3600;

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

bool IsCreature(const KeloExtension::RecylableObject* r) {
  return r->GetComponent<FishR>() || r->GetComponent<FishModelR>();
}

// A creature's jump into a tank takes a second; a tank with some creature in the air at every
// check for this long has one that never lands (counted, never seen).
constexpr int kLongestJumping = 30;

struct Check {
  engine::World& w;
  // Per tank, the checks in a row that found creatures on their way in.
  std::map<const FishTankR*, int>& jumpingSince;
  std::string failure;
  // Where the creatures are, for the report.
  int atSea = 0, quotas = 0, inTanks = 0, orphans = 0;

  void Fail(const std::string& what) {
    if (failure.empty()) failure = what;
  }

  void Run() {
    if (DataManagerR::Coin() < 0) Fail("coins below zero: " + std::to_string(DataManagerR::Coin()));
    for (PlayerR* p : w.FindObjectsOfType<PlayerR>()) {
      if (p->transform()->Position().y < kLowestGround)
        Fail("the player fell out of the world at x " + std::to_string(p->transform()->Position().x) + ", z " +
             std::to_string(p->transform()->Position().z));
      BagDataR* bag = p->MainBagData();
      if (!bag) continue;
      if (bag->GetCount() < 0) Fail("the bag holds " + std::to_string(bag->GetCount()));
      if (!bag->IsInfinityCapacity() && bag->Capacity() > 0 && bag->GetCount() > bag->Capacity())
        Fail("the bag holds " + std::to_string(bag->GetCount()) + " of " + std::to_string(bag->Capacity()));
    }
    Census();
  }

  // Every creature object has one owner at a time (a sea pool, a tank, a bag or a buyer's little
  // tank), and none of them lists a creature that went back to the object pool. A tank's saved
  // count equals the creatures really swimming in it (parked or reused ones do not count) plus
  // those on their way in. A pool holds at most what it lets released creatures fill it to, a
  // tank at most its capacity, and few creatures are between owners.
  void Census() {
    std::map<const FishR*, std::string> owner;
    auto claim = [&](const FishR* f, const std::string& who) {
      if (!f) return;
      if (f->IsInPool()) Fail(who + " lists a creature parked in the object pool");
      auto [it, fresh] = owner.emplace(f, who);
      if (!fresh) Fail("one creature is listed by both " + it->second + " and " + who);
    };
    for (FishManagerR* m : w.FindObjectsOfType<FishManagerR>()) {
      for (const auto& f : m->SpawnedFishes()) claim(f.Get(), "sea pool " + m->gameObject()->Path());
      if (m->SpawnedCount() > m->ReleaseLimit())
        Fail(m->gameObject()->Path() + ": " + std::to_string(m->SpawnedCount()) + " creatures, quota " +
             std::to_string(m->FishQuantities()));
      atSea += m->SpawnedCount();
      quotas += m->FishQuantities();
    }
    for (FishBagR* b : w.FindObjectsOfType<FishBagR>())
      for (const auto& f : b->StoredFishes()) claim(f.Get(), "bag " + b->gameObject()->Path());
    for (BuyerBotR* b : w.FindObjectsOfType<BuyerBotR>())
      for (const auto& f : b->CarriedFishes()) claim(f.Get(), "buyer " + b->gameObject()->Path());
    int jumping = 0;
    for (FishTankR* tank : w.FindObjectsOfType<FishTankR>()) {
      const int saved = tank->FishCount();
      if (saved < 0) Fail(tank->gameObject()->Path() + ": count " + std::to_string(saved));
      if (!tank->infinityCapacity && saved > tank->Capacity())
        Fail(tank->gameObject()->Path() + ": " + std::to_string(saved) + " of " + std::to_string(tank->Capacity()));
      int shown = static_cast<int>(tank->JumpingFishCount());
      jumping += static_cast<int>(tank->JumpingFishCount());
      for (const auto& ref : tank->SpawnedFishes()) {
        const FishR* f = ref.Get();
        claim(f, "tank " + tank->gameObject()->Path());
        const FishModelR* look = f ? f->CurrentModel() : nullptr;
        if (f && !f->IsInPool() && !f->IsFree() && f->Pool() && f->Pool() == tank->Pool() &&
            f->gameObject()->ActiveInHierarchy() && look && !look->IsInPool())
          ++shown;
      }
      if (tank->IsUnlocked() && !tank->IsBroken() && shown != saved)
        Fail(tank->gameObject()->Path() + ": saved " + std::to_string(saved) + ", shown " + std::to_string(shown));
      int& since = jumpingSince[tank];
      since = tank->JumpingFishCount() > 0 ? since + 1 : 0;
      if (since > kLongestJumping) Fail(tank->gameObject()->Path() + ": a creature never lands in it");
      // The count over the tank says what is saved.
      if (auto* point = tank->GetComponentInChildren<TankCountFPR>(true); point && point->HasFollower())
        if (TankCountFUIR* count = point->Follower(); count && count->quantityText) {
          const std::string& text = count->quantityText->text();
          if (text.rfind(std::to_string(saved) + "/", 0) != 0)
            Fail(tank->gameObject()->Path() + ": saved " + std::to_string(saved) + ", its count shows " + text);
        }
      inTanks += saved;
    }
    int inPlay = 0;
    for (FishR* f : w.FindObjectsOfType<FishR>(true))
      if (!f->IsInPool()) ++inPlay;
    orphans = inPlay - static_cast<int>(owner.size()) - jumping;
    if (orphans > kInFlightAllowance) Fail(std::to_string(orphans) + " creatures in play that nothing holds");
  }
};

struct Report {
  double minutes = 0;
  size_t others = 0;  // pooled objects that are not creatures
  double mb = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double hours = 10;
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
  int sales = 0;
  long frame = 0;
  long lastSaleFrame = -1;
  engine::Subscription cash = CashierDeskR::OnCash.Listen([&](int) {
    ++sales;
    lastSaleFrame = frame;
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
  std::vector<Report> reports;
  std::map<const FishTankR*, int> jumpingSince;
  const auto t0 = std::chrono::steady_clock::now();
  for (frame = 1; frame <= total; ++frame) {
    game.Step(app::Game::kHeadlessStep);
    if (frame % framesPerSecond) continue;
    Check check{game.world(), jumpingSince, {}};
    check.Run();
    if (lastSaleFrame >= 0 && frame - lastSaleFrame > kLongestWithoutSale * framesPerSecond)
      check.Fail("no buyer served since " + std::to_string(lastSaleFrame / 3600) + " game minutes (" +
                 std::to_string(sales) + " served)");
    if (!check.failure.empty()) {
      std::printf("FAIL at %.1f game minutes: %s\n", frame / 3600.0, check.failure.c_str());
      return 1;
    }
    if (frame % reportEvery) continue;
    const auto pooled = game.world().FindObjectsOfType<KeloExtension::RecylableObject>(true);
    Report r;
    r.minutes = frame / 3600.0;
    std::map<std::string, std::pair<int, int>> byPool;  // in play, parked
    for (auto* p : pooled) {
      (p->IsInPool() ? byPool[p->PoolName()].second : byPool[p->PoolName()].first)++;
      if (!IsCreature(p)) ++r.others;
    }
    r.mb = ResidentMegabytes();
    reports.push_back(r);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%6.0f game min  %6.1f s wall  level %d  coins %d  sales %d  pooled %zu (creatures %zu)  rss %.1f MB  warnings %d\n",
                r.minutes, wall, DataManagerR::Level(), DataManagerR::Coin(), sales, pooled.size(), pooled.size() - r.others,
                r.mb, warnings);
    if (std::getenv("SOAK_POOLS")) {
      std::string pools;
      for (const auto& [name, n] : byPool) pools += " " + name + " " + std::to_string(n.first) + "/" + std::to_string(n.second);
      std::map<std::string, int> buyers;  // by state
      for (BuyerBotR* b : game.world().FindObjectsOfType<BuyerBotR>())
        ++buyers[b->StateMachine() ? b->StateMachine()->CurrentStateName : "-"];
      std::string states;
      for (const auto& [name, n] : buyers) states += " " + name + " " + std::to_string(n);
      for (CashierDeskR* d : game.world().FindObjectsOfType<CashierDeskR>())
        states += "; counter queue " + std::to_string(d->QueuedCount()) + (d->HasCashier() ? ", cashier" : "") +
                  (CashierDeskR::IsFirstCash() ? ", before its first sale" : "");
      std::printf("        buyers:%s\n", states.c_str());
      std::printf("        at sea %d (quotas %d), in tanks %d, between owners %d; in play/parked:%s\n", check.atSea,
                  check.quotas, check.inTanks, check.orphans, pools.c_str());
    }
    std::fflush(stdout);
  }
  game.Shutdown();
  if (reports.empty()) {
    std::printf("soak %.2f h: too short for a report\n", hours);
    return 0;
  }
  // Growth from a steady state: the first report at or past half the run, when the map is bought
  // and the tanks are full, against the last. Creatures are left out here: they are bounded by
  // the content's pools and tanks above. A little slack for allocator noise.
  const Report* base = &reports.back();
  for (const Report& r : reports)
    if (r.minutes * 2 >= reports.back().minutes) {
      base = &r;
      break;
    }
  const Report& last = reports.back();
  const bool pooledFlat = last.others <= base->others * 1.05 + 10;
  const bool memoryFlat = last.mb <= base->mb * 1.10 + 5;
  std::printf("soak %.1f h: %s (from %.0f to %.0f game min: pooled non-creatures %zu -> %zu, rss %.1f -> %.1f MB)\n", hours,
              pooledFlat && memoryFlat ? "passed" : "FAILED: growth", base->minutes, last.minutes, base->others, last.others,
              base->mb, last.mb);
  return pooledFlat && memoryFlat ? 0 : 1;
}
