// Bots walking a map-sized mesh, headless: the whole frame (bot ticks, movement events and the
// agents' crowd step) against the same agents walking with no bot on them, and the bots' own
// share with their agents off.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/bots/BotR.h"

using namespace engine;

namespace {

constexpr float kMapSize = 100;
constexpr float kStep = 1.0f / 60.0f;

void AddSource(World& w, Vector3 position, Vector3 size, NavArea area) {
  GameObject* g = w.CreateGameObject("Source");
  g->transform()->SetPosition(position);
  auto* s = g->AddComponent<NavMeshSource>();
  s->size = size;
  s->area = area;
}

// Land with a grid of tank-sized holes, one every 12 m.
void MakeMap(World& w) {
  AddSource(w, {0, -0.5f, 0}, {kMapSize, 1, kMapSize}, NavArea::Land);
  for (float x = -kMapSize / 2 + 8; x < kMapSize / 2 - 4; x += 12)
    for (float z = -kMapSize / 2 + 8; z < kMapSize / 2 - 4; z += 12) AddSource(w, {x, 1, z}, {4, 2, 4}, NavArea::NotWalkable);
  NavMeshSurface& surface = NavMeshSurface::Of(w);
  surface.maxAgents = 1024;
  surface.Build();
}

Vector3 RandomPoint(World& w) {
  NavMeshHit hit;
  const Vector3 p{w.random.Range(-kMapSize / 2, kMapSize / 2), 0, w.random.Range(-kMapSize / 2, kMapSize / 2)};
  return NavMesh::SamplePosition(p, &hit, 10, NavMesh::AllAreas) ? hit.position : Vector3(0.0f);
}

class WalkerBotR : public BotR<WalkerBotR> {
 protected:
  void Init() override {
    BotR::Init();
    NewStateMachine();
  }
};

// Like the customers: a new target once arrived (logic tick), turning every frame.
class WanderStateR : public BaseState<WalkerBotR> {
 public:
  void HandleLogic() override {
    BaseState::HandleLogic();
    if (owner->IsReachedTarget()) owner->SetDestination(RandomPoint(owner->world()));
  }
  void FrameUpdate() override {
    BaseState::FrameUpdate();
    if (owner->IsReachedTarget()) owner->Rotate(look);
  }
  Quaternion look = math::Euler(0, 90, 0);
};

GameObject* AddWalker(World& w, bool asBot) {
  GameObject* g = w.CreateGameObject(asBot ? "Bot" : "Agent");
  g->transform()->SetPosition(RandomPoint(w));
  auto* agent = g->AddComponent<NavMeshAgent>();
  agent->speed = 3.5f;
  if (asBot) {
    g->AddComponent<BotMoverR>();
    g->AddComponent<WalkerBotR>()->ChangeState<WanderStateR>();
  } else {
    agent->SetDestination(RandomPoint(w));
  }
  return g;
}

enum class Scene { Bots, AgentsOnly, BotsStanding };

void RunScene(benchmark::State& state, Scene scene) {
  const bool asBots = scene != Scene::AgentsOnly;
  const int n = static_cast<int>(state.range(0));
  LogCapture quiet;
  World w(7);
  MakeMap(w);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) agents.push_back(AddWalker(w, asBots)->GetComponent<NavMeshAgent>());
  if (scene == Scene::BotsStanding)  // the bots' own share: ticks and move events, no crowd
    for (NavMeshAgent* a : agents) a->SetEnabled(false);
  auto redirect = [&] {  // the agents-only scene does by hand what the bots' logic does
    if (asBots) return;
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->velocity() == Vector3(0.0f)) a->SetDestination(RandomPoint(w));
  };
  for (int i = 0; i < 120; ++i) {  // paths planned, everyone walking
    w.Frame(kStep);
    if (i % 15 == 0) redirect();
  }
  int64_t frame = 0;
  double walking = 0;
  for (auto _ : state) {
    w.Frame(kStep);
    if (++frame % 15 == 0) redirect();
    state.PauseTiming();
    for (NavMeshAgent* a : agents) walking += glm::length(a->velocity()) > 0.1f;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["walking"] = walking / static_cast<double>(state.iterations() * n);
}

void BM_BotsWalking(benchmark::State& state) { RunScene(state, Scene::Bots); }
void BM_AgentsOnlyWalking(benchmark::State& state) { RunScene(state, Scene::AgentsOnly); }
void BM_BotsStandingAgentsOff(benchmark::State& state) { RunScene(state, Scene::BotsStanding); }

BENCHMARK(BM_BotsWalking)->Arg(75)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgentsOnlyWalking)->Arg(75)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BotsStandingAgentsOff)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
