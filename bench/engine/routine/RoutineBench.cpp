// Routines at game scale: resuming 1,000 of them a frame, against the same frame without them.
#include <benchmark/benchmark.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"

using namespace engine;

namespace {

class Holder : public Component {};
ENGINE_COMPONENT(Holder);

// Loops forever, so it ends only when stopped or destroyed from outside. The coroutine keeps a
// reference to ticks, so the caller's counter must outlive its last resume.
Routine EveryFrame(int& ticks) {
  for (;;) {
    co_await NextFrame{};
    ++ticks;
  }
}

// A billion seconds is over 31 years, so the wait cannot run out during a measurement.
Routine LongWait() { co_await Seconds{1e9f}; }

enum class Load { None, EveryFrame, Waiting };

void RunFrames(benchmark::State& state, Load load) {
  World world;
  RoutineSystem::Of(world);
  const int n = static_cast<int>(state.range(0));
  int ticks = 0;
  for (int i = 0; i < n; ++i) {
    // Holders are created for every load, None included, so the three benchmarks differ only in
    // the routines started on them.
    auto* h = world.CreateGameObject("Holder")->AddComponent<Holder>();
    if (load == Load::EveryFrame) StartRoutine(h, EveryFrame(ticks));
    if (load == Load::Waiting) StartRoutine(h, LongWait());
  }
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(ticks);
  // Items are holders, not resumes: with 1,000 of them each frame counts 1,000 even when no
  // routine runs, which keeps the rates comparable.
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameWithoutRoutines(benchmark::State& state) { RunFrames(state, Load::None); }
void BM_FrameResumingRoutines(benchmark::State& state) { RunFrames(state, Load::EveryFrame); }
void BM_FrameWithRoutinesWaitingSeconds(benchmark::State& state) { RunFrames(state, Load::Waiting); }
BENCHMARK(BM_FrameWithoutRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameResumingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRoutinesWaitingSeconds)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The routine pass alone: 1,000 resumes.
void BM_ResumePass(benchmark::State& state) {
  World world;
  RoutineSystem& routines = RoutineSystem::Of(world);
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i)
    StartRoutine(world.CreateGameObject("Holder")->AddComponent<Holder>(), EveryFrame(ticks));
  for (auto _ : state) {
    // No world.Frame runs here, so the frame number is moved on by hand before each pass.
    ++world.time.frameCount;
    routines.OnUpdate();
  }
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumePass)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting a short routine and seeing it end: the cost of a fire-and-forget sequence.
void BM_StartAndEnd(benchmark::State& state) {
  World world;
  RoutineSystem& routines = RoutineSystem::Of(world);
  auto* h = world.CreateGameObject("Holder")->AddComponent<Holder>();
  int ticks = 0;
  for (auto _ : state) {
    StartRoutine(h, EveryFrame(ticks));
    // EveryFrame has no end of its own; without this stop, each iteration would leave one more
    // routine on the same holder.
    routines.StopAll(h);
  }
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_StartAndEnd);

}  // namespace
BENCHMARK_MAIN();
