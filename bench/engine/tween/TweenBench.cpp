// The cost of running tweens: one step over many, a whole frame among idle components, and
// making and ending them. Allocations per step are counted: steady state should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot tell that they are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;

namespace {

class Idle : public Component {
 protected:
  void Update() override { benchmark::ClobberMemory(); }
};
ENGINE_COMPONENT(Idle);

constexpr float kStep = 1.0f / 60;

// What a busy map runs at once: moves, scales, turns, fades of values, and small sequences,
// all looping so that they never end during the measurement.
void StartMix(World& world, int n) {
  for (int i = 0; i < n; ++i) {
    Transform* t = world.CreateGameObject("Tweened")->transform();
    const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
    switch (i % 5) {
      case 0: Tweens::Move(t, {1, 2, 3}, d).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Scale(t, 1.2f, d).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tweens::Rotate(t, Vector3{0, 360, 0}, d, RotateMode::FastBeyond360).SetLoops(-1); break;
      case 3: Tweens::Jump(t, {2, 0, 2}, 1, 1, d).SetLoops(-1, LoopType::Yoyo); break;
      case 4:
        Tweens::Sequence()
            .Append(Tweens::Scale(t, 1.3f, d * 0.5f))
            .Append(Tweens::Scale(t, 1.0f, d * 0.5f))
            .AppendInterval(0.1f)
            .SetLoops(-1);
        break;
    }
  }
}

void BM_StepRunningTweens(benchmark::State& state) {
  World world;
  TweenSystem& sys = TweenSystem::Of(world);
  StartMix(world, static_cast<int>(state.range(0)));
  sys.Step(kStep, kStep);  // everything started
  const long before = g_allocations;
  for (auto _ : state) sys.Step(kStep, kStep);
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepRunningTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole frame: 10,000 idle components, with and without 1,000 running tweens.
void BM_FrameIdleComponentsAndTweens(benchmark::State& state) {
  World world;
  TweenSystem::Of(world);
  for (int i = 0; i < 10000; ++i) world.CreateGameObject("Idle")->AddComponent<Idle>();
  StartMix(world, static_cast<int>(state.range(0)));
  world.Frame(kStep);
  for (auto _ : state) world.Frame(kStep);
}
BENCHMARK(BM_FrameIdleComponentsAndTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making a tween with a callback, playing one frame of it, and killing it: the churn of a map
// where money and creatures fly about.
void BM_StartStepKill(benchmark::State& state) {
  World world;
  TweenSystem& sys = TweenSystem::Of(world);
  std::vector<Transform*> ts;
  for (int i = 0; i < 1000; ++i) ts.push_back(world.CreateGameObject("T")->transform());
  int done = 0;
  for (auto _ : state) {
    for (Transform* t : ts) Tweens::Jump(t, {1, 0, 1}, 2, 1, 0.3f).OnComplete([&done] { ++done; });
    sys.Step(kStep, kStep);
    Tweens::KillAll();
    sys.Step(kStep, kStep);
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StartStepKill)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
