// A container rebuilding a stored stack of n items at the start, against the same n items added
// one by one as play adds them (each add sweeps the stack for dead items and saves): the first
// should grow with n, the second with n squared.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/animation/TransformerR.h"
#include "foundation/common/PoolObjects.h"
#include "game/facilities/DynamicPositionProductContainerR.h"
#include "game/flow/Constants.h"
#include "game/flow/DataIdentifierR.h"

using namespace engine;

namespace {

struct Stage {
  Stage() {
    world.MakeCurrent();
    TweenSystem::Of(world);
    world.Emplace<PrefsStore>();  // memory only
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    GameObject* t = world.CreateGameObject("Item");
    t->SetActive(false);
    t->AddComponent<KeloExtension::Animation::TransformerR>();
    item = t->AddComponent<ProductR>();
  }
  DynamicPositionProductContainerR* Container(int limit) {
    GameObject* g = world.CreateGameObject("Container");
    g->SetActive(false);
    g->AddComponent<DataIdentifierR>()->UniqueID = "box";
    auto* c = g->AddComponent<DynamicPositionProductContainerR>();
    c->productTemplate = item;
    c->loadLimit = limit;
    return c;
  }
  World world{7};
  ProductR* item = nullptr;
};

// `stored`: the stack is rebuilt from a stored count; otherwise its items are added one by one.
void BM_Stack(benchmark::State& state, bool stored) {
  const int n = static_cast<int>(state.range(0));
  LogCapture quiet;
  std::optional<Stage> stage;
  for (auto _ : state) {
    state.PauseTiming();
    stage.emplace();
    if (stored) stage->world.GetService<PrefsStore>()->SetInt(DataKeysR::PRODUCT_COUNT + "box", n);
    DynamicPositionProductContainerR* c = stage->Container(n);
    state.ResumeTiming();
    if (stored) c->Load();
    else
      for (int i = 0; i < n; ++i) c->GenerateObject();
    benchmark::DoNotOptimize(c->ProductCount());
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_Stack, LoadStored, true)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stack, GenerateOneByOne, false)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
