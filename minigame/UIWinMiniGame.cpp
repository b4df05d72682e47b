/*
 * Plays the entrance of the win screen and handles the way out. SetUp hooks the button to
 * BackToGame. OnOpened clears the leave guard, slides two pipes to fixed x positions, hides the
 * effects and starts a routine that turns them on at scattered times. BackToGame closes the screen
 * and hands the scene change to the loading overlay, whose callback asks for the repair.
 */
#include "minigame/UIWinMiniGame.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/flow/LoadingGUIR.h"

ENGINE_COMPONENT(UIWinMiniGame);

void UIWinMiniGame::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "pipe1", pipe1);
  engine::Field(v, "pipe2", pipe2);
  engine::Field(v, "backButton", backButton);
  engine::Field(v, "winVfx", winVfx);
}

void UIWinMiniGame::SetUp() {
  BaseGUI::SetUp();
  if (engine::Button* b = backButton.Get()) back_ = b->onClick.Listen([this] { BackToGame(); });
}

void UIWinMiniGame::OnOpened() {
  leaving_ = false;
  // The tween holds a Ref instead of the raw pointer, so a pipe destroyed mid-slide is skipped.
  // Only x is driven; y is read afresh on each step.
  auto slide = [this](engine::RectTransform* rt, float x) {
    if (!rt) return;
    engine::Ref<engine::RectTransform> ref(rt);
    const float from = rt->AnchoredPosition().x;
    engine::Tweens::Value(from, x, PipeSlideTime, [ref](float v) {
      if (engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition({v, r->AnchoredPosition().y});
    }).SetEase(engine::Ease::InOutSine).SetLink(this);
  };
  slide(pipe1.Get(), -PipeSlide);
  slide(pipe2.Get(), PipeSlide);
  for (const auto& fx : winVfx)
    if (fx) fx->SetActive(false);
  engine::StartRoutine(this, IEShowEffects());
}

engine::Routine UIWinMiniGame::IEShowEffects() {
  co_await engine::Seconds{EffectsDelay};
  for (const auto& fx : winVfx)
    if (fx) engine::StartRoutine(this, IEShowEffect(fx.Get()));
}

engine::Routine UIWinMiniGame::IEShowEffect(engine::GameObject* effect) {
  engine::Ref<engine::GameObject> ref(effect);
  // Each effect draws its own delay, so it appears about 1 to 1.3 seconds after opening.
  co_await engine::Seconds{world().random.Range(0.0f, EffectsSpread)};
  if (engine::GameObject* g = ref.Get()) g->SetActive(true);
}

void UIWinMiniGame::BackToGame() {
  // One trip back, one repair, however often the button is pressed while the scene changes.
  if (leaving_) return;
  leaving_ = true;
  Close();
  if (LoadingGUIR* overlay = LoadingGUIR::Ins())
    overlay->LoadSceneBehindCurtain(SceneNamesR::World, [] {
      // Captures nothing from this screen, which is closed by then, and looks the manager up when
      // it runs.
      if (GameManagerR* gm = GameManagerR::Ins()) gm->RepairTank();
    });
}
