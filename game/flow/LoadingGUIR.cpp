/*
 * Runs the boot sequence and later scene changes behind one overlay. Start launches IELoadGame,
 * which waits for the ads, fills the bar, waits for the profile and loads the world scene. The
 * overlay goes only when both the fill has ended and isLoaded is set, whichever comes last. Later
 * changes go through LoadScene, which shows the overlay, shares the same loading routine and hides
 * it at the end.
 */
#include "game/flow/LoadingGUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/gui/TransitionGUI.h"
#include "game/flow/Constants.h"
#include "game/profile/DataManagerR.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(LoadingGUIR);

void LoadingGUIR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "graphics", graphics);
  engine::Field(v, "loadingImage", loadingImage);
  engine::Field(v, "minLoadTime", minLoadTime);
}

void LoadingGUIR::Start() {
  if (loadingImage) loadingImage->SetFillAmount(0);
  LoadGame();
  Show();
}

void LoadingGUIR::LoadGame() { engine::StartRoutine(this, IELoadGame()); }

engine::Routine LoadingGUIR::IELoadGame() {
  co_await engine::Until{[] { return AdManager::Ins() && AdManager::Ins()->IsInited(); }};
  engine::Ref<LoadingGUIR> self = this;
  // The fill and the load run side by side. With minLoadTime 2, the bar is full after 2 seconds,
  // but a profile that takes 5 keeps the full bar on screen until the scene is in.
  if (loadingImage)
    engine::Tweens::Fill(loadingImage.Get(), 1.0f, minLoadTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
          if (self) engine::StartRoutine(self.Get(), self->IEWaitHide());
        });
  else
    engine::StartRoutine(this, IEWaitHide());
  co_await engine::Seconds{minLoadTime};
  co_await engine::Until{[] { return DataManagerR::Ins() && DataManagerR::Ins()->IsLoadedDatas; }};
  co_await IELoadScene(SceneNamesR::World, {});
  isLoaded = true;
}

// Polling isLoaded makes the order irrelevant: if the load finished before the fill, the wait ends
// straight away.
engine::Routine LoadingGUIR::IEWaitHide() {
  co_await engine::Until{[this] { return isLoaded; }};
  Hide();
}

void LoadingGUIR::LoadScene(const std::string& sceneName, std::function<void()> finish) {
  Show();
  engine::Ref<LoadingGUIR> self = this;
  engine::StartRoutine(this, IELoadScene(sceneName, [self, finish] {
                         if (self) self->Hide();
                         if (finish) finish();
                       }));
}

void LoadingGUIR::LoadSceneBehindCurtain(const std::string& sceneName, std::function<void()> finish) {
  auto* curtain = KeloExtension::GUI::TransitionGUI::Ins();
  if (!curtain) {
    LoadScene(sceneName, std::move(finish));
    return;
  }
  engine::Ref<LoadingGUIR> self = this;
  // The names are captured by copy because the curtain calls back later. If this overlay is gone
  // by then, neither the load nor finish happens.
  curtain->ShowTransition([self, sceneName, finish] {
    if (self) self->LoadScene(sceneName, finish);
  });
}

// Both parameters are taken by value: the routine outlives the caller's statement, so references
// could dangle after the first co_await.
engine::Routine LoadingGUIR::IELoadScene(std::string sceneName, std::function<void()> finish) {
  if (auto* scenes = world().GetService<engine::SceneManager>()) {
    auto op = scenes->LoadSceneAsync(sceneName);
    engine::SceneLoadOperation* loading = op.get();  // predicates hold no owners
    co_await engine::Until{[loading] { return loading->isDone; }};
  }
  // This wait and finish also happen when there is no scene manager, so a caller waiting on finish
  // is not left hanging.
  co_await engine::Seconds{SettleTime};
  if (finish) finish();
}

void LoadingGUIR::Show() {
  gameObject()->SetActive(true);
  for (auto& g : graphics)
    if (g) g->SetAlpha(1);
}

void LoadingGUIR::Hide() {
  for (auto& g : graphics)
    if (g) engine::Tweens::Fade(g.Get(), 0.0f, FadeTime).SetEase(engine::Ease::Linear);
  engine::Ref<engine::GameObject> self = gameObject();
  // The delay equals the fade time, so the object is switched off as the graphics reach alpha 0.
  engine::Tweens::DelayedCall(
      FadeTime,
      [self] {
        if (self) self->SetActive(false);
      },
      true);
}
