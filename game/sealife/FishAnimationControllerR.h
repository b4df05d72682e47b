#pragma once
// FishAnimationControllerR: drives a creature model's animator (swim, quick swim, caught, leap).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

enum class AnimalAnimationState { Swim = 0, QuickSwim = 1, Catched = 2 };

class FishAnimationControllerR : public engine::Component {
 public:
  static inline const std::string StateParam = "State";
  static inline const std::string ChangeStateParam = "ChangeState";
  static inline const std::string JumpParam = "Jump";
  static inline const std::string HasEscapeParam = "HasEscape";

  // Sets "State" and fires "ChangeState" on every call, whatever the current state.
  void ChangeAnim(AnimalAnimationState state);
  // Fires "Jump". A model without a "Jump" parameter arcs `jumpBody` up by `jumpHeight` over
  // `duration` seconds instead, so that it leaves the water.
  void Slide(float duration = 0);
  // Ends a running arc of `jumpBody`, which goes back to rest.
  void StopJump();
  void SetHasEscape(bool value);
  void SetKeepAnimatorStateOnDisable(bool value);

  AnimalAnimationState LastState() const { return lastState_; }
  int ChangeCount() const { return changeCount_; }
  int SlideCount() const { return slideCount_; }
  engine::Animator* GetAnimator() const { return animator.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  bool hasEscape = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> jumpBody;
  float jumpHeight = 2;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween jumpTween_;
  engine::Vector3 jumpRest_{0.0f};
  AnimalAnimationState lastState_ = AnimalAnimationState::Swim;
  int changeCount_ = 0;
  int slideCount_ = 0;
};
