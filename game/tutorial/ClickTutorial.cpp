/*
 * Runs a list of tap steps, placing the hole over one spot at a time. StartNewClickTutorial resets
 * the state, Update watches for a full tap in the hole, and NextTutorial shows the next step or
 * finishes. Update asks the hole controller about the pointer itself, using the same test that
 * filters the overlay's hits.
 */
#include "game/tutorial/ClickTutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_COMPONENT(TutorialHoleController);
ENGINE_COMPONENT(ClickTutorial);

bool TutorialHoleController::IsRaycastLocationValid(engine::Vector2 screenPoint) {
  if (!IsActiveAndEnabled()) {
    // Cleared so that an answer from before the controller was disabled is not read as current.
    isInTutorialZone_ = false;
    return true;
  }
  const engine::RectTransform* h = hole.Get();
  isInTutorialZone_ = h && h->gameObject()->ActiveInHierarchy() && engine::RectTransformUtility::RectangleContainsScreenPoint(*h, screenPoint);
  return !isInTutorialZone_;
}

void ClickTutorial::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mask", mask);
  engine::Field(v, "handAnim", handAnim);
  engine::Field(v, "hand", hand);
  engine::Field(v, "holeController", holeController);
  engine::Field(v, "overlay", overlay);
}

void ClickTutorial::StartNewClickTutorial(ListClickTutorialData steps, std::function<void()> finish) {
  Overlay()->SetActive(true);
  currentTutorial = std::move(steps);
  onFinish = std::move(finish);
  // NextTutorial adds one before it reads, so -1 makes step 0 the first. An empty list finishes at
  // once.
  currentIndex = -1;
  running_ = true;
  firstClickInZone = false;
  NextTutorial();
}

void ClickTutorial::NextTutorial() {
  if (!running_) return;
  ++currentIndex;
  if (currentIndex < static_cast<int>(currentTutorial.Steps.size()))
    ShowClickTutorial(currentTutorial.Steps[static_cast<size_t>(currentIndex)]);
  else
    FinishTutorial();
}

void ClickTutorial::ShowClickTutorial(const ClickTutorialData& step) {
  if (engine::Animator* a = handAnim.Get()) {
    a->SetTrigger("Play");
  } else if (engine::Transform* h = hand.Get()) {
    // The former step's endless tween is stopped and the scale put back to 1, so the new one
    // starts from full size and not from mid-tap.
    handTap_.Kill();
    h->SetLocalScale(engine::Vector3(1.0f));
    handTap_ = engine::Tweens::Scale(h, 0.8f, 0.4f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true).SetLink(this);
  }
  engine::RectTransform* m = mask.Get();
  if (!m) return;
  m->SetAnchors(step.AnchorMin, step.AnchorMax);
  m->SetAnchoredPosition(step.AnchoredPosition);
  m->SetSizeDelta(step.SizeDelta);
}

// The state is cleared before the callback runs because the callback may start another tutorial.
// In that case running_ is true again afterwards and the overlay stays up.
void ClickTutorial::FinishTutorial() {
  running_ = false;
  std::function<void()> finish = std::move(onFinish);
  onFinish = nullptr;
  if (finish) finish();
  if (!running_) Overlay()->SetActive(false);
}

bool ClickTutorial::PointerInHole() {
  TutorialHoleController* c = holeController.Get();
  if (!c) return false;
  // Called for its side effect: it refreshes the zone flag for the current pointer position, and
  // its return value is not needed.
  c->IsRaycastLocationValid(engine::Input::MousePosition());
  return c->IsInTutorialZone();
}

void ClickTutorial::Update() {
  if (!running_) return;
  if (engine::Input::GetMouseButtonDown(0)) firstClickInZone = PointerInHole();
  if (engine::Input::GetMouseButtonUp(0)) {
    const bool began = firstClickInZone;
    // Each press counts for one release at most. A press outside the hole that is dragged in, or
    // one inside that is dragged out, passes no step.
    firstClickInZone = false;
    if (began && PointerInHole()) NextTutorial();
  }
}
