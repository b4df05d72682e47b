// The screen canvas with 1,000 widgets: a layout pass, a hit test, and building the draw list.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

// A shop-like screen: a scroll view whose grid holds 250 items of four widgets each (a button
// with its background, an icon, a price label and a badge).
struct Screen1000 {
  World world;
  CanvasSystem* canvases = nullptr;
  std::vector<Text*> labels;

  Screen1000() {
    world.screen.Resize(540, 960);
    GameObject* c = world.CreateGameObject("Canvas");
    c->AddComponent<Canvas>();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    canvases = world.GetService<CanvasSystem>();
    RectTransform* view = Add("View", c->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0});
    view->gameObject()->AddComponent<UIImage>();
    view->gameObject()->AddComponent<RectMask>();
    RectTransform* content = Add("Content", view, {0, 1}, {1, 1}, {0, 8000});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {240, 300};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    for (int i = 0; i < 250; ++i) {
      RectTransform* item = Add("Item", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 300});
      item->gameObject()->AddComponent<UIImage>();
      item->gameObject()->AddComponent<Button>();
      Add("Icon", item, {0.5f, 1}, {0.5f, 1}, {160, 160})->gameObject()->AddComponent<UIImage>()->SetRaycastTarget(false);
      auto* price = Add("Price", item, {0, 0}, {1, 0}, {-20, 60})->gameObject()->AddComponent<Text>();
      price->SetText(std::to_string(100 + i * 7) + " <color=#ffcc00>coins</color>");
      price->SetFontSize(28);
      price->SetAlignment(TextAnchor::MiddleCenter);
      labels.push_back(price);
      Add("Badge", item, {1, 1}, {1, 1}, {40, 40})->gameObject()->AddComponent<UIImage>();
    }
    canvases->Layout();
    DrawList2D warm;
    canvases->Draw(warm, 540, 960);  // bakes the glyphs once
  }
  RectTransform* Add(const char* name, RectTransform* parent, Vector2 min, Vector2 max, Vector2 size) {
    auto* r = world.CreateGameObject(name, parent->transform())->AddComponent<RectTransform>();
    r->SetAnchors(min, max);
    r->SetSizeDelta(size);
    return r;
  }
};

void BM_CanvasLayout1000(benchmark::State& state) {
  Screen1000 s;
  for (auto _ : state) s.canvases->Layout();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CanvasLayout1000)->Unit(benchmark::kMicrosecond);

void BM_CanvasHitTest1000(benchmark::State& state) {
  Screen1000 s;
  const Vector2 points[] = {{100, 900}, {270, 480}, {500, 40}, {10, 10}};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.canvases->Raycast(points[i++ % 4]));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CanvasHitTest1000)->Unit(benchmark::kMicrosecond);

// A layout pass and a hit test, as a frame with a tap pays them.
void BM_CanvasLayoutAndHitTest1000(benchmark::State& state) {
  Screen1000 s;
  for (auto _ : state) {
    s.canvases->Layout();
    benchmark::DoNotOptimize(s.canvases->Raycast({270, 480}));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CanvasLayoutAndHitTest1000)->Unit(benchmark::kMicrosecond);

void BM_CanvasDraw1000(benchmark::State& state) {
  Screen1000 s;
  DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    s.canvases->Draw(list, 540, 960);
  }
  state.counters["quads"] = static_cast<double>(s.canvases->LastQuadCount());
}
BENCHMARK(BM_CanvasDraw1000)->Unit(benchmark::kMicrosecond);

// One label changes each frame (a counter ticking): its text is laid out again, the rest is kept.
void BM_CanvasDrawOneLabelChanging(benchmark::State& state) {
  Screen1000 s;
  DrawList2D list;
  int n = 0;
  for (auto _ : state) {
    s.labels[0]->SetText(std::to_string(n++) + " coins");
    s.canvases->Layout();
    list.Clear();
    s.canvases->Draw(list, 540, 960);
  }
}
BENCHMARK(BM_CanvasDrawOneLabelChanging)->Unit(benchmark::kMicrosecond);

// A whole frame with the screen up and nothing changing: what an idle shop screen costs.
void BM_FrameIdleScreen1000(benchmark::State& state) {
  Screen1000 s;
  for (auto _ : state) s.world.Frame(1.0f / 60);
  state.counters["layouts"] = static_cast<double>(s.canvases->LayoutPasses());
}
BENCHMARK(BM_FrameIdleScreen1000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
