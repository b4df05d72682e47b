/*
 * Runs fade-in, wait and fade-out of one curtain as a single routine, emptying a callback list at
 * each of three points along it. ShowTransition queues callbacks and restarts that routine. The
 * lists belong to the object and not to the routine, so calls a stopped run never reached stay
 * queued for the next.
 */
#include "foundation/gui/TransitionGUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Ease.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(TransitionGUI);

void TransitionGUI::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "curtain", curtain);
  engine::Field(v, "timeOpen", timeOpen);
  engine::Field(v, "timeWait", timeWait);
  engine::Field(v, "timeclose", timeclose);
}

void TransitionGUI::Start() {
  // A transition may already be running when Start comes; hiding the curtain then would cut into
  // its fade.
  if (!isShowing_) SetCurtain(false, false, 0);
}

void TransitionGUI::SetCurtain(bool shown, bool blocking, float alpha) {
  if (!curtain) return;
  curtain->SetRaycastTarget(blocking);
  curtain->SetAlpha(alpha);
  curtain->gameObject()->SetActive(shown);
}

void TransitionGUI::ShowTransition(std::function<void()> onEndClose, std::function<void()> onStartOpen,
                                   std::function<void()> finish) {
  // The old routine stops first, or two would set the alpha and empty the same lists.
  engine::StopRoutine(running_);
  if (onEndClose) onEndClose_.push_back(std::move(onEndClose));
  if (onStartOpen) onStartOpen_.push_back(std::move(onStartOpen));
  if (finish) finish_.push_back(std::move(finish));
  running_ = engine::StartRoutine(this, IETransition());
}

// Taken out before they are made: a call may start another transition, which collects anew.
void TransitionGUI::Run(Calls& calls) {
  Calls now = std::move(calls);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  calls.clear();
  for (auto& call : now) call();
}

engine::Routine TransitionGUI::IETransition() {
  isShowing_ = true;
  SetCurtain(true, true, 0);
  co_await IEFade(0, 1, timeOpen);
  Run(onEndClose_);
  co_await engine::RealSeconds{timeWait};
  Run(onStartOpen_);
  if (curtain) curtain->SetRaycastTarget(false);
  // The fade-out is as long as the wait that ends it, so the curtain is clear when it goes.
  co_await IEFade(1, 0, timeclose);
  SetCurtain(false, false, 0);
  // Cleared before the finish calls, so IsShowing() is already false inside them.
  isShowing_ = false;
  Run(finish_);
}

engine::Routine TransitionGUI::IEFade(float from, float to, float duration) {
  const double start = world().time.unscaledTime;
  for (;;) {
    // A duration of 0 gives t = 1: the end value is set at once, with no frame waited.
    const float t = duration > 0 ? static_cast<float>((world().time.unscaledTime - start) / duration) : 1.0f;
    const float k = engine::Evaluate(engine::Ease::InOutSine, std::clamp(t, 0.0f, 1.0f));
    if (curtain) curtain->SetAlpha(from + (to - from) * k);
    if (t >= 1) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace KeloExtension::GUI
