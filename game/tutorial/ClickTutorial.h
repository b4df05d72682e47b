#pragma once
// ClickTutorial: the tap guide of a screen tutorial — a dimming overlay whose hole moves from
// spot to spot with a tapping hand; a press that begins and ends inside the hole passes a step.
// TutorialHoleController filters the overlay's hit test: outside the hole the overlay takes the
// pointer, inside it the pointer reaches the control below.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/InstructionData.h"

class TutorialHoleController : public engine::Component, public engine::ICanvasRaycastFilter {
 public:
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "hole", hole); }
  // True (a hit on the overlay) outside the hole, false inside; every point is a hit while the
  // controller is inactive or disabled.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint) override;
  // The last tested point lay inside the hole.
  bool IsInTutorialZone() const { return isInTutorialZone_; }

  engine::Ref<engine::RectTransform> hole;

 private:
  bool isInTutorialZone_ = false;
};

class ClickTutorial : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void StartNewClickTutorial(ListClickTutorialData steps, std::function<void()> finish);
  void NextTutorial();
  void ShowClickTutorial(const ClickTutorialData& step);
  void FinishTutorial();
  void OnClickTutorial() { NextTutorial(); }
  int CurrentIndex() const { return currentIndex; }
  bool IsRunning() const { return running_; }

  engine::Ref<engine::RectTransform> mask;  // the hole
  engine::Ref<engine::Animator> handAnim;
  engine::Ref<engine::Transform> hand;  // taps by itself when there is no hand animator
  engine::Ref<TutorialHoleController> holeController;
  engine::Ref<engine::GameObject> overlay;  // shown and hidden; this object when not set

 protected:
  void Update() override;

 private:
  engine::GameObject* Overlay() { return overlay ? overlay.Get() : gameObject(); }
  bool PointerInHole();

  ListClickTutorialData currentTutorial;
  bool firstClickInZone = false;
  int currentIndex = -1;
  bool running_ = false;
  std::function<void()> onFinish;
  engine::Tween handTap_;
};
