// Frames per second of the sample scene with a crowd and a busy overlay, drawn offscreen by the
// software GL at 1280x720; and the CPU part alone (building and sorting the draw lists).
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SampleScene.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kWidgets = 300;

struct Rig {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> gl;
  NullRenderer none;
  World world;
  std::unique_ptr<RenderSystem> system;
  SampleScene scene;

  Rig(int objects, bool draw) {
    Log::SetInfoEnabled(false);
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.offscreen = true;
    o.framePacing = false;
    window = Window::Create(o);
    if (window && draw) gl = GlRenderer::Create();
    if (window) window->BindWorld(&world);
    else world.screen.Resize(kWidth, kHeight);
    system = std::make_unique<RenderSystem>(world, gl ? static_cast<Renderer*>(gl.get()) : &none);
    scene = BuildSampleScene(world, {objects, kWidgets});
  }
};

void BM_SampleSceneFrame(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), true);
  if (!rig.gl) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  for (auto _ : state) {
    rig.world.Frame(1.0f / 60.0f);
    glFinish();  // the software rasteriser works behind the calls: count its time too
    rig.window->Present();
  }
  const RenderStats s = rig.gl->LastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}
BENCHMARK(BM_SampleSceneFrame)->Arg(0)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildDrawLists(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), false);
  RenderView view;
  RenderList list;
  for (auto _ : state) {
    rig.system->BuildList(*rig.scene.camera, view, list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["draws"] = static_cast<double>(list.opaque.size() + list.transparent.size());
}
BENCHMARK(BM_BuildDrawLists)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
