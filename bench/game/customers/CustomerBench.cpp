// Customers, headless: a frame of "Map 0" while visitors fill its exhibition hall (the whole game
// as the command line runs it), and a stress hall of many visitors queuing, walking to viewing
// points, watching and leaving, their agents included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "bench/common/MapBoot.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/common/PoolObjects.h"
#include "game/bots/VisitorBotR.h"
#include "game/facilities/ExhibitionTankManagerR.h"
#include "game/facilities/MoneyProductR.h"

using namespace engine;

namespace {

using benchmap::kStep;

// Counts the visitors in play, leaving out recycled ones that wait in the pool; each bool adds 0
// or 1.
int LiveVisitors(World& w) {
  int n = 0;
  for (VisitorBotR* v : w.FindObjectsOfType<VisitorBotR>()) n += !v->IsInPool();
  return n;
}

// --- Map 0 ---

void BM_Map0WithVisitors(benchmark::State& state) {
  // The directory name is the same on each call, and the benchmark library may call this function
  // several times while it settles the iteration count. Clearing it first keeps saved progress
  // from one call out of the next.
  const std::string profile = (std::filesystem::temp_directory_path() / "bench-customers-map0").string();
  std::filesystem::remove_all(profile);
  LogCapture quiet;
  std::unique_ptr<app::Game> booted = benchmap::BootIntoMap(state, profile);
  if (!booted) return;
  app::Game& game = *booted;
  World& w = game.world();
  // With creatures in the clownfish tank the hall fills with visitors; without, nobody comes.
  const int wanted = static_cast<int>(state.range(0));
  if (wanted > 0) w.GetService<PrefsStore>()->SetInt("FishCount39ee1ce8b5de7c4f58c8be083400bdc5", 4);
  // Fills the hall before timing starts, giving up after 14,400 steps so that a map which never
  // reaches the wanted number still gets measured. With 0 wanted the condition fails at once and
  // no step is spent here.
  for (int i = 0; i < 60 * 240 && LiveVisitors(w) < wanted; ++i) game.Step(kStep);
  double visitors = 0;
  for (auto _ : state) {
    game.Step(kStep);
    // Counting searches the world for visitors, so it is kept off the clock.
    state.PauseTiming();
    visitors += LiveVisitors(w);
    state.ResumeTiming();
  }
  // The average over the timed frames; it shows how close the hall stayed to the wanted number, as
  // visitors may leave or arrive meanwhile.
  state.counters["visitors"] = visitors / static_cast<double>(state.iterations());
  game.Shutdown();
  std::filesystem::remove_all(profile);
}
// The run with 0 is the baseline: the difference between the two is what the visitors cost.
BENCHMARK(BM_Map0WithVisitors)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

// --- a stress hall ---

constexpr float kHallSize = 100;

GameObject* Point(World& w, Vector3 at, Quaternion rotation = Quaternion(1, 0, 0, 0)) {
  GameObject* g = w.CreateGameObject("Point");
  g->transform()->SetPositionAndRotation(at, rotation);
  return g;
}

// A world of its own with a flat floor, templates, queue slots and viewing points. The pointers
// own nothing; they refer to components in w. No frame runs in the constructor, so the hall's
// fields are all filled in before its first one.
struct StressHall {
  World w{7};
  ExhibitionTankManagerR* hall = nullptr;
  KeloExtension::PoolObjects* pool = nullptr;

  explicit StressHall(int visitors) {
    w.MakeCurrent();
    w.Emplace<PrefsStore>();
    RoutineSystem::Of(w);
    TweenSystem::Of(w);
    GameObject* ground = w.CreateGameObject("Ground");
    // The slab is 1 high, so centring it at -0.5 puts its top at y = 0, the height of all the
    // points below.
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* src = ground->AddComponent<NavMeshSource>();
    src->size = {kHallSize, 1, kHallSize};
    NavMeshSurface& surface = NavMeshSurface::Of(w);
    // Set before Build, and well above the 300 visitors of the largest run.
    surface.maxAgents = 1024;
    surface.Build();
    pool = w.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();

    GameObject* money = w.CreateGameObject("Money", w.TemplateRoot());
    money->AddComponent<MoneyProductR>()->isAutoRecyle = true;
    money->GetComponent<MoneyProductR>()->timeAutoRecyle = 1;
    GameObject* model = w.CreateGameObject("Model", w.TemplateRoot());
    model->AddComponent<CustomerAnimatorR>();
    GameObject* t = w.CreateGameObject("Visitor", w.TemplateRoot());
    auto* agent = t->AddComponent<NavMeshAgent>();
    agent->speed = 3.2f;
    agent->acceleration = 16;
    agent->stoppingDistance = 0.2f;
    agent->radius = 0.4f;
    t->AddComponent<BotMoverR>()->targetSpeed = 3.2f;
    auto* visitor = t->AddComponent<VisitorBotR>();
    visitor->models = {model};
    visitor->moneyTemplate = money->GetComponent<MoneyProductR>();
    visitor->Caller.SetTime(0.6f, 0.3f);

    hall = w.CreateGameObject("Hall")->AddComponent<ExhibitionTankManagerR>();
    // Queue slots in rows on the west side, viewing points in rows on the east side.
    for (int i = 0; i < visitors; ++i)
      hall->queuePositions.emplace_back(Point(w, {-45.0f + 1.5f * (i % 20), 0, -40.0f + 1.5f * static_cast<float>(i / 20)})->transform());
    // Rows of 25, 1.6 apart, with 50 points more than visitors. For example, i = 30 is column 5 of
    // row 1, at x = 13 and z = -38.4; the last column is at x = 43.4, inside the floor's edge at
    // 50.
    for (int i = 0; i < visitors + 50; ++i)
      hall->visitPositions.emplace_back(
          Point(w, {5.0f + 1.6f * (i % 25), 0, -40.0f + 1.6f * static_cast<float>(i / 25)}, math::Euler(0, 90, 0))->transform());
    hall->firstVisitPosition = Point(w, {0, 0, 0})->transform();
    hall->spawnPosition = Point(w, {-48, 0, 45})->transform();
    hall->goHomePosition = Point(w, {48, 0, 45})->transform();
    // Integer division: 75 visitors give a limit of 37.
    hall->maxViewingCustomer = visitors / 2;
    hall->queueCaller.SetTime(0.05f, 0.05f);
    hall->caller.SetNextTime(1e9f);  // spawned by hand, spread over the hall
    hall->visitorTemplate = visitor;
  }
  // Tops the hall up to `n` visitors, each placed at a random point so that they spread.
  void TopUp(int n) {
    // The live count is taken once and then raised by one per spawn, which saves a search each
    // time. A failed spawn ends the filling early, leaving fewer than n.
    for (int live = LiveVisitors(w); live < n; ++live) {
      VisitorBotR* v = hall->SpawnCustomer();
      if (!v) return;
      NavMeshHit hit;
      const Vector3 p{w.random.Range(-45.0f, 45.0f), 0, w.random.Range(-45.0f, 45.0f)};
      // Moves the visitor only if there is walkable ground within 5 of the random point; otherwise
      // it stays where it was spawned and still counts.
      if (NavMesh::SamplePosition(p, &hit, 5, NavMesh::AllAreas)) v->transform()->SetPosition(hit.position);
    }
  }
};

void BM_StressHallVisitors(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LogCapture quiet;
  StressHall s(n);
  s.TopUp(n);
  // Lets the fresh crowd pick targets and get going before the timing begins.
  for (int i = 0; i < 120; ++i) s.w.Frame(kStep);
  double walking = 0, live = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    s.w.Frame(kStep);
    // Visitors leave during the run, so the hall is refilled on every 60th frame, off the clock.
    if (++frame % 60 == 0) {
      state.PauseTiming();
      s.TopUp(n);
      state.ResumeTiming();
    }
    state.PauseTiming();
    for (VisitorBotR* v : s.w.FindObjectsOfType<VisitorBotR>()) {
      live += 1;
      walking += v->Mover()->IsMoving();
    }
    state.ResumeTiming();
  }
  // Items are n per frame, the number asked for, not the number found.
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["live"] = live / static_cast<double>(state.iterations());
  // A share of all visitor samples, not a number per frame: 100 frames with 50 visitors, 20 of
  // them moving, give 2000 / 5000 = 0.4. The max avoids dividing by zero when none were found.
  state.counters["walking"] = walking / std::max(live, 1.0);
}
BENCHMARK(BM_StressHallVisitors)->Arg(75)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
