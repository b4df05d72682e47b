/*
 * Passes a pet's movement to its model's animator: the speed is smoothed and sent every frame, the
 * state only when it changes. Awake must run first, since it finds the animator and hashes the
 * parameter names used later.
 */
#include "game/pets/PetAnimatorR.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(PetAnimatorR);

void PetAnimatorR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "lerpSpeed", lerpSpeed);
  engine::Field(v, "animator", animator);
}

void PetAnimatorR::Awake() {
  if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
  stateId_ = engine::Animator::StringToHash(StateParam);
  speedId_ = engine::Animator::StringToHash(SpeedParam);
  changeId_ = engine::Animator::StringToHash(ChangeStateParam);
}

void PetAnimatorR::Update() {
  // Closes part of the gap each frame: at lerpSpeed 10 and a 0.02 s frame, 0.2 of it, so 0 heads
  // for 1 through 0.2 and 0.36. The clamp stops a long frame from overshooting the target.
  speed += (targetSpeed - speed) * std::clamp(lerpSpeed * world().time.deltaTime, 0.0f, 1.0f);
  if (engine::Animator* a = animator.Get(); a && a->HasParameter(SpeedParam)) a->SetFloat(speedId_, speed);
}

void PetAnimatorR::ChangeState(PetAnimationState state) {
  if (state == currentState) return;
  currentState = state;
  engine::Animator* a = animator.Get();
  if (!a) return;
  // A model whose graph lacks a parameter still changes state; it only shows nothing of it.
  if (a->HasParameter(StateParam)) a->SetInteger(stateId_, static_cast<int>(state));
  if (a->HasParameter(ChangeStateParam)) a->SetTrigger(changeId_);
}
