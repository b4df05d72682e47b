/*
 * Feeds an Animator the parameters it declares, and hops the body by tween when there is no jump
 * parameter. Awake finds the animator and records the rest position that a hop starts from and
 * returns to; OnEnable applies the escape flag again, and OnDisable ends a hop. The counters and
 * the last state advance even without an animator.
 */
#include "game/sealife/FishAnimationControllerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(FishAnimationControllerR);

void FishAnimationControllerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "hasEscape", hasEscape);
  engine::Field(v, "animator", animator);
  engine::Field(v, "jumpBody", jumpBody);
  engine::Field(v, "jumpHeight", jumpHeight);
}

void FishAnimationControllerR::Awake() {
  if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
  if (engine::Transform* body = jumpBody.Get()) jumpRest_ = body->LocalPosition();
}

void FishAnimationControllerR::OnEnable() { SetHasEscape(hasEscape); }

void FishAnimationControllerR::ChangeAnim(AnimalAnimationState state) {
  lastState_ = state;
  ++changeCount_;
  if (engine::Animator* a = animator.Get()) {
    // The state goes in before the trigger, so that a transition the trigger starts already sees
    // the new value.
    if (a->HasParameter(StateParam)) a->SetInteger(StateParam, static_cast<int>(state));
    if (a->HasParameter(ChangeStateParam)) a->SetTrigger(ChangeStateParam);
  }
}

void FishAnimationControllerR::Slide(float duration) {
  ++slideCount_;
  if (engine::Animator* a = animator.Get(); a && a->HasParameter(JumpParam)) {
    a->SetTrigger(JumpParam);
    return;
  }
  engine::Transform* body = jumpBody.Get();
  // The default duration of 0 therefore gives no hop; the animator's own jump above ignores the
  // duration.
  if (!body || duration <= 0) return;
  if (jumpTween_.IsActive()) jumpTween_.Kill();
  // A hop killed midway leaves the body in the air, so it is put back before the next one starts.
  body->SetLocalPosition(jumpRest_);
  jumpTween_ = engine::Tweens::LocalJump(body, jumpRest_, jumpHeight, 1, duration).SetLink(this);
}

void FishAnimationControllerR::OnDisable() { StopJump(); }

void FishAnimationControllerR::StopJump() {
  if (jumpTween_.IsActive()) jumpTween_.Kill();
  if (engine::Transform* body = jumpBody.Get()) body->SetLocalPosition(jumpRest_);
}

void FishAnimationControllerR::SetHasEscape(bool value) {
  // Stored even without an animator, for OnEnable to apply later.
  hasEscape = value;
  if (engine::Animator* a = animator.Get(); a && a->HasParameter(HasEscapeParam)) a->SetBool(HasEscapeParam, value);
}

void FishAnimationControllerR::SetKeepAnimatorStateOnDisable(bool value) {
  if (engine::Animator* a = animator.Get()) a->keepAnimatorStateOnDisable = value;
}
