#pragma once
// VehicleR: the pooled object of a ride the player sits on. Equipping it hands its record to the
// player's mover (speed), catcher (shorter catches) and bag-full marker (height); each time it is
// shown it grows in with a little overshoot. WaterVehicleR is the sea kind and adds nothing.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/common/RecylableObject.h"
#include "game/profile/VehicleDataR.h"

class PlayerR;

class VehicleR : public KeloExtension::RecylableObject {
 public:
  engine::Ref<engine::Animator> _mAnimator;  // optional
  engine::AssetRef<VehicleDataR> data;
  int speedKeyHash = engine::Animator::StringToHash("Speed");
  engine::Tween scaleTween;

  static constexpr float kOvershootScale = 1.2f;
  static constexpr float kScaleStepTime = 0.2f;

  // The record ridden: the one the player was put on, else the template's own.
  VehicleDataR* Data() const { return riding_ ? riding_ : data.Get(); }
  void Ride(VehicleDataR* record) { riding_ = record; }
  virtual void BeEquiped(PlayerR* player);
  void SetSpeed(float speed);
  // From nothing to a touch too big, then settling at its size: 0.4 s in all.
  void ScaleUp();

  void OnSpawn() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  VehicleDataR* riding_ = nullptr;  // catalog records outlive every map
};

class WaterVehicleR : public VehicleR {};
