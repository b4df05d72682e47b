#pragma once
// FishermanAnimatorR: drives the character model's state machine through named parameters
// (motion state, smoothed speed, dive style, vehicle animations).
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "game/player/CharacterMotionState.h"
#include "game/profile/VehicleDataR.h"

class AnimationEventTriggerR;

class FishermanAnimatorR : public engine::Component, public engine::IAnimationEventReceiver {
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
  static constexpr const char* DeepDiveState = "Deep Dive";
  // Fires "DeepDive". A model without a deep-dive state has no clip to wait for: its two events
  // are raised at once, so that the player is never left waiting under water.
  void DeepDive();
  bool IsDeepDiving() const;
  // How far below its rest the model goes at the bottom of a deep dive (set by the player).
  float deepDiveDepth = 0;
  // The clip's named events, passed on to the model's event trigger.
  void OnAnimationEvent(std::string_view name) override;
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
  engine::Ref<AnimationEventTriggerR> events_;
  engine::Vector3 restPosition_{0.0f};
};
