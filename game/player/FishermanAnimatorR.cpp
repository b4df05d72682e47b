#include "game/player/FishermanAnimatorR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(FishermanAnimatorR);

void FishermanAnimatorR::Awake() {
  anim_ = GetComponent<engine::Animator>();
  if (!anim_) anim_ = GetComponentInChildren<engine::Animator>(true);
  if (anim_) anim_->keepAnimatorStateOnDisable = true;
  model_ = GetComponent<engine::MeshRenderer>();
  figure_ = GetComponent<engine::ModelRenderer>();
}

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
  const float maxStep = 2.5f * dt;
  moveSpeed += std::clamp(targetMoveSpeed - moveSpeed, -maxStep, maxStep);
  if (anim_) anim_->SetFloat("Speed", moveSpeed);
  if (engine::MeshRenderer* m = model_.Get()) {
    const bool swimming = _cMotionState == CharacterMotionState::Swim;
    m->motion = swimming ? engine::MeshMotion::Swim : moveSpeed > 0.05f ? engine::MeshMotion::Walk : engine::MeshMotion::None;
    m->motionSpeed = swimming ? 1.0f : 1.0f + 4.0f * moveSpeed;
  }
  if (engine::ModelRenderer* f = figure_.Get()) {
    const bool walking = _cMotionState == CharacterMotionState::Locomotion && moveSpeed > 0.05f;
    // Strides quicken with the speed (0..1 of the top speed), so that feet keep up with the ground.
    f->Play(ClipFor(_cMotionState, moveSpeed, carrying), walking ? 0.6f + 0.8f * moveSpeed : 1.0f);
  }
}
