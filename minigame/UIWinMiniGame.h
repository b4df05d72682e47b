/*
 * Declares a screen whose opening animation is tuned by four constants and whose exit is guarded
 * by one flag.
 */
#pragma once
// UIWinMiniGame: the win screen. Its button returns to the aquarium and, once there, repairs
// the broken tanks.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class UIWinMiniGame : public KeloExtension::GUI::BaseGUI {
 public:
  // A target x, not a distance: pipe1 ends at -50 and pipe2 at 50 wherever they started.
  static constexpr float PipeSlide = 50;
  static constexpr float PipeSlideTime = 1;
  static constexpr float EffectsDelay = 1;
  static constexpr float EffectsSpread = 0.3f;

  void VisitFields(engine::FieldVisitor& v) override;
  void BackToGame();

  engine::Ref<engine::RectTransform> pipe1, pipe2;
  engine::Ref<engine::Button> backButton;
  std::vector<engine::Ref<engine::GameObject>> winVfx;

 protected:
  void SetUp() override;
  void OnOpened() override;

 private:
  engine::Routine IEShowEffects();
  engine::Routine IEShowEffect(engine::GameObject* effect);
  engine::Subscription back_;
  // Set by the first BackToGame and cleared in OnOpened, so the button works again at the next
  // opening.
  bool leaving_ = false;
};
