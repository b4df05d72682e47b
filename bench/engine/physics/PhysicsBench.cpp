// Physics costs: one fixed step with trigger volumes and moving colliders, ground probes, and
// character body moves; each at two or three sizes to show how cost grows.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerReceiver.h"

using namespace engine;

namespace {

constexpr int kGroundLayer = 13;

class CountReports : public Component, public ITriggerReceiver {
 public:
  static inline int64_t reports = 0;
  void OnTriggerEnter(Collider&) override { ++reports; }
  void OnTriggerStay(Collider&) override { ++reports; }
  void OnTriggerExit(Collider&) override { ++reports; }
};

// A square map whose area grows with the counts (constant density): ground tiles, trigger
// zones on them and balls that wander across.
struct Map {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  std::vector<Transform*> movers;
  std::vector<Vector3> velocity;
  float half = 0;

  Map(int triggers, int moving) {
    half = 5.0f * std::sqrt(static_cast<float>(triggers + moving));
    const int tiles = std::max(1, static_cast<int>(half / 10));
    for (int i = -tiles; i < tiles; ++i)
      for (int j = -tiles; j < tiles; ++j) {
        GameObject* g = world.CreateGameObject("Ground");
        g->SetLayer(kGroundLayer);
        g->transform()->SetPosition({i * 10.0f + 5, -0.5f, j * 10.0f + 5});
        g->AddComponent<BoxCollider>()->size = {10, 1, 10};
      }
    for (int i = 0; i < triggers; ++i) {
      GameObject* g = world.CreateGameObject("Zone");
      g->transform()->SetPosition({world.random.Range(-half, half), 1, world.random.Range(-half, half)});
      auto* box = g->AddComponent<BoxCollider>();
      box->size = {3, 2, 3};
      box->isTrigger = true;
      g->AddComponent<CountReports>();
    }
    for (int i = 0; i < moving; ++i) {
      GameObject* g = world.CreateGameObject("Ball");
      g->transform()->SetPosition({world.random.Range(-half, half), 0.5f, world.random.Range(-half, half)});
      g->AddComponent<SphereCollider>()->radius = 0.5f;
      g->AddComponent<Rigidbody>();
      g->AddComponent<CountReports>();
      movers.push_back(g->transform());
      const float a = world.random.Range(0.0f, 2 * math::Pi);
      velocity.push_back(Vector3(std::cos(a), 0, std::sin(a)) * 0.1f);  // 5 m/s at 50 steps a second
    }
    physics.Step();
  }

  void MoveAll() {
    for (size_t i = 0; i < movers.size(); ++i) {
      Vector3 p = movers[i]->Position() + velocity[i];
      if (std::abs(p.x) > half) velocity[i].x = -velocity[i].x;
      if (std::abs(p.z) > half) velocity[i].z = -velocity[i].z;
      movers[i]->SetPosition(p);
    }
  }
};

void BM_FixedStepTriggers(benchmark::State& state) {
  Map map(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CountReports::reports = 0;
  for (auto _ : state) {
    map.MoveAll();
    map.physics.Step();
  }
  state.counters["overlaps"] = static_cast<double>(map.physics.OverlapCount());
  state.counters["reports/step"] = static_cast<double>(CountReports::reports) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FixedStepTriggers)->Args({250, 300})->Args({500, 600})->Args({1000, 1200})->Unit(benchmark::kMicrosecond);

// 10,000 ground probes of 0.7 m, as the player and bots cast them, over maps of two sizes:
// scattered over the whole map (range 2 = 0), or within 20 m of its centre, where play happens.
void BM_GroundProbes(benchmark::State& state) {
  Map map(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const float spread = state.range(2) ? std::min(20.0f, map.half) : map.half;
  std::vector<Vector3> origins;
  for (int i = 0; i < 10000; ++i)
    origins.push_back({map.world.random.Range(-spread, spread), 0.5f, map.world.random.Range(-spread, spread)});
  int64_t hits = 0;
  for (auto _ : state) {
    for (const Vector3& o : origins) hits += map.physics.Raycast(o, {0, -1, 0}, 0.7f, 1u << kGroundLayer, nullptr, QueryTriggers::Ignore);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(origins.size()));
}
BENCHMARK(BM_GroundProbes)
    ->Args({500, 600, 0})
    ->Args({2000, 2400, 0})
    ->Args({500, 600, 1})
    ->Args({2000, 2400, 1})
    ->Unit(benchmark::kMicrosecond);

// 10,000 longer rays (20 m, across the map) that meet triggers and balls too.
void BM_LongRays(benchmark::State& state) {
  Map map(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 10000; ++i) {
    const float a = map.world.random.Range(0.0f, 2 * math::Pi);
    rays.push_back({{map.world.random.Range(-map.half, map.half), 0.5f, map.world.random.Range(-map.half, map.half)},
                    {std::cos(a), -0.02f, std::sin(a)}});
  }
  int64_t hits = 0;
  for (auto _ : state) {
    for (const auto& [o, d] : rays) hits += map.physics.Raycast(o, d, 20, kAllLayers, nullptr, QueryTriggers::Collide);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
}
BENCHMARK(BM_LongRays)->Args({500, 600})->Args({2000, 2400})->Unit(benchmark::kMicrosecond);

// One walking body with a growing fall speed (as the player moves), per Move.
void BM_CharacterMove(benchmark::State& state) {
  Map map(500, 600);
  GameObject* g = map.world.CreateGameObject("Player");
  g->transform()->SetPosition({0, 1.08f, 0});
  auto* body = g->AddComponent<CharacterBody>();
  float fall = 0;
  float angle = 0;
  for (auto _ : state) {
    fall -= 9.81f * 0.02f;
    angle += 0.01f;
    body->Move({std::cos(angle) * 0.1f, fall * 0.02f, std::sin(angle) * 0.1f});
  }
  benchmark::DoNotOptimize(body->isGrounded());
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
