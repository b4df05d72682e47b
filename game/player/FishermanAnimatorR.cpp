/*
 * Turns gameplay state into what the character shows, feeding three optional outputs: an animator
 * driven by parameters, a mesh with procedural motion and a figure that plays named clips. Setters
 * record a target or fire a trigger, and Step does the continuous part each frame: it smooths the
 * speed, picks motions and clips, and sinks the model during a deep dive. Each output is tested
 * before use, so a model may carry just some of them.
 */
#include "game/player/FishermanAnimatorR.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/AnimationEventTriggerR.h"

ENGINE_COMPONENT(FishermanAnimatorR);

void FishermanAnimatorR::Awake() {
  anim_ = GetComponent<engine::Animator>();
  if (!anim_) anim_ = GetComponentInChildren<engine::Animator>(true);
  if (anim_) anim_->keepAnimatorStateOnDisable = true;
  model_ = GetComponent<engine::MeshRenderer>();
  figure_ = GetComponent<engine::ModelRenderer>();
  events_ = GetComponent<AnimationEventTriggerR>();
  // Taken once as the base of the deep-dive offset; outside a dive, Step puts the model back here
  // whenever its local position differs.
  restPosition_ = transform()->LocalPosition();
}

bool FishermanAnimatorR::IsDeepDiving() const {
  const engine::Animator* a = anim_.Get();
  // The state being blended to counts too, so the dive holds from the start of the transition.
  return a && (a->IsInState(DeepDiveState) || a->nextStateName() == DeepDiveState);
}

void FishermanAnimatorR::DeepDive() {
  engine::Animator* a = anim_.Get();
  if (a && a->controller.FindState(DeepDiveState) >= 0) {
    a->SetTrigger("DeepDive");
    return;
  }
  engine::Log::Warning("[FishermanAnimatorR] " + gameObject()->Path() + ": no \"" + DeepDiveState +
                       "\" state; the deep dive ends at once");
  // Same order as in a played dive: the pick comes before the end.
  OnAnimationEvent("DeepDivePick");
  OnAnimationEvent("EndDiving");
}

void FishermanAnimatorR::OnAnimationEvent(std::string_view name) {
  if (AnimationEventTriggerR* t = events_.Get()) t->PatchEvent(std::string(name));
}

// Fall shares the dive clip. The load matters only in locomotion above 0.05; a carrier standing
// still plays "Idle".
const char* FishermanAnimatorR::ClipFor(CharacterMotionState state, float moveSpeed, bool carrying) {
  switch (state) {
    case CharacterMotionState::Swim: return "Swim";
    case CharacterMotionState::Dive:
    case CharacterMotionState::Fall: return "Dive";
    case CharacterMotionState::Locomotion: break;
  }
  if (moveSpeed > 0.05f) return carrying ? "Carry" : "Walk";
  return "Idle";
}

void FishermanAnimatorR::Trigger(const char* name) {
  if (anim_) anim_->SetTrigger(name);
}

void FishermanAnimatorR::ChangeMotionState(CharacterMotionState state) {
  // Repeating the current state must not fire the trigger again, which would restart the
  // transition. The state is stored even without an animator, since Step also reads it for the
  // mesh and the figure.
  if (state == _cMotionState) return;
  _cMotionState = state;
  if (!anim_) return;
  anim_->SetInteger("MotionState", static_cast<int>(state));
  anim_->SetTrigger("ChangeMotionState");
}

void FishermanAnimatorR::SetRandomDiveStyle() {
  const int count = DiveStyleCount();
  // Before the first dive-style upgrade there is only the basic dive.
  const int style = count > 0 ? world().random.Range(0, count) : 0;
  if (anim_) anim_->SetInteger("DiveStyle", style);
}

void FishermanAnimatorR::ChangeVehicle(VehicleType type, int animationID) {
  // Every type other than Water is treated as a ground vehicle.
  if (type == VehicleType::Water) ChangeWaterVehicleTypeID(animationID);
  else ChangeGroundVehicleID(animationID);
}

void FishermanAnimatorR::ChangeGroundVehicleID(int id) {
  if (!anim_) return;
  anim_->SetInteger("GroundVehicleID", id);
  anim_->SetTrigger("ChangeMotionState");
}

void FishermanAnimatorR::ChangeWaterVehicleTypeID(int id) {
  if (!anim_) return;
  anim_->SetInteger("WaterVehicleID", id);
  anim_->SetTrigger("ChangeMotionState");
}

void FishermanAnimatorR::SetSpeed(float s) {
  if (anim_) anim_->speed = s;
}

void FishermanAnimatorR::Update() { Step(world().time.deltaTime); }

void FishermanAnimatorR::Step(float dt) {
  // The speed changes by at most 2.5 per second, so going from 0 to 1 takes 0.4 s; with dt 0.02
  // one step is at most 0.05. The clamp also stops it from overshooting the target.
  const float maxStep = 2.5f * dt;
  moveSpeed += std::clamp(targetMoveSpeed - moveSpeed, -maxStep, maxStep);
  if (anim_) anim_->SetFloat("Speed", moveSpeed);
  if (engine::MeshRenderer* m = model_.Get()) {
    const bool swimming = _cMotionState == CharacterMotionState::Swim;
    m->motion = swimming ? engine::MeshMotion::Swim : moveSpeed > 0.05f ? engine::MeshMotion::Walk : engine::MeshMotion::None;
    m->motionSpeed = swimming ? 1.0f : 1.0f + 4.0f * moveSpeed;
  }
  // Down to the floor and back along half a sine over the clip, so the dive is seen from above.
  const bool deep = IsDeepDiving();
  if (deep && anim_) {
    // While still blending in, t stays 0 and the model remains at rest height. At t = 0.5 the sine
    // is 1 and the model is deepDiveDepth below rest; at t = 1 it is back up.
    const float t = anim_->IsInState(DeepDiveState) ? std::clamp(anim_->normalizedTime(), 0.0f, 1.0f) : 0.0f;
    transform()->SetLocalPosition(restPosition_ - engine::Vector3(0.0f, deepDiveDepth * std::sin(t * 3.14159265f), 0.0f));
  } else if (transform()->LocalPosition() != restPosition_) {
    transform()->SetLocalPosition(restPosition_);
  }
  if (deep) {
    if (engine::ModelRenderer* f = figure_.Get()) f->Play("Dive", 1.0f);
    // Leaves before the normal clip choice, which would replace "Dive" in the same frame.
    return;
  }
  if (engine::ModelRenderer* f = figure_.Get()) {
    const bool walking = _cMotionState == CharacterMotionState::Locomotion && moveSpeed > 0.05f;
    // Strides quicken with the speed (0..1 of the top speed), so that feet keep up with the ground.
    f->Play(ClipFor(_cMotionState, moveSpeed, carrying), walking ? 0.6f + 0.8f * moveSpeed : 1.0f);
  }
}
