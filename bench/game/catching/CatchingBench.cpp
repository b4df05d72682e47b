// Catching and followers, headless: a frame with many screen followers over moving targets, and
// the catcher's per-frame step over many creatures in its volume that it may not catch yet.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/follow/BasicFP.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "game/player/FishCatcherR.h"
#include "game/profile/DataManagerR.h"
#include "game/sealife/FishMoverR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// N follow points drifting across the view, each with its follower.
void BM_FollowersFrame(benchmark::State& state) {
  LogCapture quiet;
  World w(3);
  TweenSystem::Of(w);
  CanvasSystem::Of(w);
  w.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -20});
  cam->AddComponent<Camera>();
  GameObject* canvas = w.CreateGameObject("Followers");
  canvas->AddComponent<Canvas>();
  GameObject* layer = w.CreateGameObject("Layer", canvas->transform());
  auto& rect = RectTransform::Ensure(*layer);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  canvas->AddComponent<KeloExtension::UI::TransformFollowerManager>()->worldFollowerParent = &rect;
  GameObject* t = w.CreateGameObject("Marker", w.TemplateRoot());
  RectTransform::Ensure(*t);
  auto* tmpl = t->AddComponent<KeloExtension::UI::TransformFollowerUI>();
  std::vector<Transform*> points;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* g = w.CreateGameObject("Point");
    g->transform()->SetPosition({w.random.Range(-10.0f, 10.0f), w.random.Range(-10.0f, 10.0f), 0});
    auto* fp = g->AddComponent<KeloExtension::UI::BasicFP>();
    fp->followerTemplate = tmpl;
    fp->Follower();
    points.push_back(g->transform());
  }
  w.Frame(kStep);
  for (auto _ : state) {
    for (Transform* p : points) p->SetPosition(p->Position() + Vector3(0.01f, 0, 0));
    w.Frame(kStep);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FollowersFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// A catcher with N locked creatures in its volume: each frame it looks them over and starts
// nothing. The creatures are reported to it directly, as the volume would. The second argument 0
// switches the catcher's component off: the same frame without its step, for comparison.
void BM_CatcherStepOverLockedCandidates(benchmark::State& state) {
  LogCapture quiet;
  World w(5);
  TweenSystem::Of(w);
  w.Emplace<PrefsStore>();
  w.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
  DataManagerR::SetLevel(0);
  auto locked = std::make_shared<MarinerDataR>();
  locked->ID = "locked";
  locked->LockLevel = 99;
  GameObject* f = w.CreateGameObject("Fish", w.TemplateRoot());
  f->AddComponent<FishR>();
  f->AddComponent<FishMoverR>();
  f->AddComponent<SphereCollider>()->isTrigger = true;
  GameObject* sea = w.CreateGameObject("Sea");
  auto* pool = sea->AddComponent<FishPoolR>();
  GameObject* c = w.CreateGameObject("Catcher");
  c->AddComponent<SphereCollider>()->radius = 3;
  auto* catcher = c->AddComponent<FishCatcherR>();
  catcher->Active(true);
  for (int i = 0; i < state.range(0); ++i) {
    FishR* fish = FishR::Spawn(f, nullptr, locked.get(), {0, -50, static_cast<float>(i)});
    fish->SetPool(pool, true);
    fish->Active(true);
    catcher->OnTriggerEnter(*fish->GetComponent<SphereCollider>());
  }
  w.Frame(kStep);
  state.counters["candidates"] = static_cast<double>(catcher->InRangeFishes().size());
  if (state.range(1) == 0) catcher->SetEnabled(false);
  for (auto _ : state) w.Frame(kStep);
}
BENCHMARK(BM_CatcherStepOverLockedCandidates)
    ->Args({10, 1})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
