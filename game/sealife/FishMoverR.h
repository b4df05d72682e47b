#pragma once
// FishMoverR: moves and steers a swimming creature — base swim, fleeing, turning back into its
// pool and leaps out of the water; speeds follow the game's catch speed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/common/Caller.h"
#include "game/sealife/FishMoverConfigsR.h"
#include "game/sealife/FishPoolR.h"

class FishMoverR : public engine::Component {
 public:
  static constexpr float Y_TURN_ANGLE = 180;
  // Used when there is no game configuration to read the catch speed from.
  static constexpr float DefaultBaseSpeed = 6;

  void SetConfig(FishMoverConfigsR* config);
  void Init(bool free);
  void RecalculateSpeed();
  // One move step from `position` (the frame's injected position); nothing during a leap or
  // while inactive.
  void UpdateMove(const engine::Vector3& position);
  // Starts a leap from `position` when the kind leaps, the mover is free, no leap runs, the
  // landing point is inside the pool and the leap caller allows it.
  bool Slide(const engine::Vector3& position);
  void MoveToWard(const engine::Vector3& point);
  void Escape(const engine::Vector3& otherPosition);
  void RandomDirection();
  void SetEscapeState(bool value);
  void SetTurningBackState(bool value);
  void Active(bool value);
  void StopSlide();
  void SetPool(FishPoolR* p);

  bool IsSlliding() const { return isSlliding; }
  bool IsEscaping() const { return isEscaping; }
  bool IsTurningBack() const { return isTurningBack; }
  bool IsActive() const { return isActive; }
  bool IsFree() const { return isFree; }
  float MoveSpeed() const { return moveSpeed; }
  float RotationSpeed() const { return rotationSpeed; }
  const engine::Quaternion& TargetRotation() const { return targetRotation; }
  const FishMovingConfig& MoveConfig() const { return moveConfig; }
  FishMoverConfigsR* Configs() const { return configs; }
  FishPoolR* Pool() const { return pool.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  KeloExtension::RandomDelayCaller jumpCaller;
  KeloExtension::RandomDelayCaller randomMoveCaller;
  KeloExtension::DelayCaller escapeCaller;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Sets targetRotation to the look rotation of `direction` with the quaternion's z zeroed and
  // the result normalised (a zero direction keeps the heading).
  void SetHeading(const engine::Vector3& direction);

  FishMoverConfigsR* configs = nullptr;  // owned by the model's asset reference
  engine::Ref<FishPoolR> pool;
  engine::Quaternion targetRotation{1, 0, 0, 0};
  float moveSpeed = 0;
  float rotationSpeed = 0;
  bool isSlliding = false;
  bool isActive = false;
  bool isFree = false;
  engine::Tween slideTween;
  FishMovingConfig moveConfig;
  bool isEscaping = false;
  bool isTurningBack = false;
  engine::Subscription configChanged_;
};
