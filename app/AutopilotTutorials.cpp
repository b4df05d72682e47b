// The autopilot's side of the tutorials, played as a player plays them: it reads the bubble for
// a moment and taps it on, taps inside the tap guide's hole, and walks to the point an arrow
// shows. Everything goes through taps and the stick.
#include "app/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerR.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/InstructionGUI.h"
#include "game/tutorial/Speech.h"
#include "game/tutorial/TutorialR.h"

namespace app {

namespace {
constexpr double kReadFor = 0.6;        // real seconds before the first tap on a new tutorial
constexpr double kTapEvery = 0.8;       // between two taps on the bubble or the hole
constexpr float kPointReach = 1.0f;     // metres from the point that count as there
constexpr double kPointRest = 20.0;     // a point reached whose step still waits is left alone
}  // namespace

bool Autopilot::PickScreenTutorial() {
  InstructionGUI* gui = InstructionGUI::Ins();
  if (!gui || !gui->IsShowing()) {
    tutorialSeenAt_.reset();
    return false;
  }
  goal_ = Goal::Tutorial;
  const double now = world_.time.unscaledTime;
  if (!tutorialSeenAt_) tutorialSeenAt_ = now;
  if (now < *tutorialSeenAt_ + kReadFor || now < nextTap_) return true;
  Speech* speech = gui->speech.Get();
  ClickTutorial* guide = gui->clickTutorial.Get();
  if (speech && speech->IsTalking()) {
    if (TapButton(speech->mainButton.Get())) nextTap_ = now + kTapEvery;
  } else if (guide && guide->IsRunning() && guide->mask && guide->mask->gameObject()->ActiveInHierarchy()) {
    const engine::Rect r = guide->mask->WorldRect();
    TapWidget({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    nextTap_ = now + kTapEvery;
  }
  return true;
}

bool Autopilot::PickTutorialArrow(PlayerR& player) {
  for (TutorialPointR* point : world_.FindObjectsOfType<TutorialPointR>()) {
    PathTutorialR* arrow = point->ShowingArrow();
    if (!arrow || !arrow->IsShowing() || Avoided(point)) continue;
    const engine::Vector3 at = point->transform()->Position();
    const engine::Vector3 d = at - player.transform()->Position();
    if (glm::length(engine::Vector2(d.x, d.z)) <= kPointReach && goal_ == Goal::Tutorial && target_.id == point &&
        world_.time.time > lastProgressTime_ + kStuckAfter) {
      avoidUntil_[point] = world_.time.time + kPointRest;
      continue;
    }
    Target t;
    t.position = at;
    t.arriveRadius = kPointReach * 0.5f;
    t.standStill = true;
    t.id = point;
    SetGoal(Goal::Tutorial, t);
    return true;
  }
  return false;
}

}  // namespace app
