#pragma once
// TransitionGUI: the full-screen curtain that fades in over a change of content, lets the
// caller swap what is behind it, and fades out again. It lives on a persistent canvas, so one
// transition spans a scene change; its fades are stepped by its own timed sequence on real time,
// so neither a paused game nor a scene change's tween kill can leave the screen covered.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/common/Singleton.h"

namespace KeloExtension::GUI {

class TransitionGUI : public Singleton<TransitionGUI> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // Covers the screen over timeOpen, calls onEndClose, waits timeWait, calls onStartOpen and
  // uncovers it over timeclose, then calls finish. A call during a running transition starts
  // again from clear and takes over the callbacks the running one has not made yet, each made
  // at its own step before the new ones: a scene change asked for behind the curtain is never
  // lost, and still happens behind it.
  void ShowTransition(std::function<void()> onEndClose, std::function<void()> onStartOpen = {},
                      std::function<void()> finish = {});
  bool IsShowing() const { return isShowing_; }

  engine::Ref<engine::Graphic> curtain;
  float timeOpen = 0.35f;
  float timeWait = 0.1f;
  float timeclose = 0.35f;

 protected:
  void Start() override;

 private:
  using Calls = std::vector<std::function<void()>>;
  engine::Routine IETransition();
  static void Run(Calls& calls);
  engine::Routine IEFade(float from, float to, float duration);
  void SetCurtain(bool shown, bool blocking, float alpha);
  engine::RoutineHandle running_;
  bool isShowing_ = false;
  Calls onEndClose_, onStartOpen_, finish_;  // not made yet
};

}  // namespace KeloExtension::GUI
