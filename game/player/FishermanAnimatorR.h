#pragma once
// FishermanAnimatorR: drives the character model's state machine through named parameters
// (motion state, smoothed speed, dive style, vehicle animations).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "game/player/CharacterMotionState.h"
#include "game/profile/VehicleDataR.h"

class FishermanAnimatorR : public engine::Component {
 public:
  static constexpr int TOTAL_DIVE_STYLE = 5;

  CharacterMotionState _cMotionState = CharacterMotionState::Locomotion;
  float targetMoveSpeed = 0, moveSpeed = 0;
  int diveStyleTotal = 0;
  bool isMaxDiveStyleBonus = false;

  int DiveStyleCount() const { return isMaxDiveStyleBonus ? TOTAL_DIVE_STYLE : diveStyleTotal; }
  void ChangeMotionState(CharacterMotionState state);
  void SetRandomDiveStyle();
  void ChangeVehicle(VehicleType type, int animationID);
  void ChangeGroundVehicleID(int id);
  void ChangeWaterVehicleTypeID(int id);
  void DeepDive() { Trigger("DeepDive"); }
  void PlayUpgradeFinAnim() { Trigger("UpgradeDiveStyle"); }
  void SetDiveStyleLevel(int level) { diveStyleTotal = level + 1; }
  void SetMaxDiveStyleBonus(bool on) { isMaxDiveStyleBonus = on; }
  void SetMoveSpeed(float s) { targetMoveSpeed = s; }
  void SetSpeed(float s);
  // Speed smoothing; Update runs it with the frame time.
  void Step(float dt);

  engine::Animator* animator() const { return anim_.Get(); }
  // The clip the character's model plays for the motion state and speed: "Idle", "Walk",
  // "Carry" (walking with a load), "Swim" or "Dive".
  static const char* ClipFor(CharacterMotionState state, float moveSpeed, bool carrying);
  // Set by whoever loads the character (a worker with creatures in its bag).
  bool carrying = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Trigger(const char* name);
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::MeshRenderer> model_;    // a stand-in shape's procedural walk and swim
  engine::Ref<engine::ModelRenderer> figure_;  // a model with clips
};
