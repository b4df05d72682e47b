// A frame over many idle components: the floor every game frame pays.
#include <benchmark/benchmark.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Idle : public Component {
 protected:
  void Update() override { benchmark::ClobberMemory(); }
};

ENGINE_COMPONENT(Idle);

void BM_FrameIdleComponents(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateGameObject("Idle")->AddComponent<Idle>();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 live components among many that take no part: template copies and parked pool objects
// (inactive objects) and disabled components, as a booted map holds them.
void BM_FrameAmongInactiveComponents(benchmark::State& state) {
  World world;
  const int idle = static_cast<int>(state.range(0));
  for (int i = 0; i < idle; ++i) {
    GameObject* g = world.CreateGameObject("Idle", i % 2 ? world.TemplateRoot() : nullptr);
    auto* c = g->AddComponent<Idle>();
    if (i % 4 == 0) g->SetActive(false);
    if (i % 4 == 2) c->SetEnabled(false);
  }
  for (int i = 0; i < 1000; ++i) world.CreateGameObject("Live")->AddComponent<Idle>();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameAmongInactiveComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  World world;
  GameObject* tmpl = world.CreateGameObject("T", world.TemplateRoot());
  for (int i = 0; i < 5; ++i) world.CreateGameObject("Child", tmpl->transform())->AddComponent<Idle>();
  for (auto _ : state) {
    GameObject* g = world.Instantiate(*tmpl);
    world.DestroyImmediate(g);
  }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
