#pragma once
// PlayerMoverR: turns the player towards the stick and moves it through its character body at a
// speed set by catching, the vehicle and bonuses; also flies the ballistic jump of dives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterBody.h"

class VehicleDataR;

class PlayerMoverR : public engine::Component {
 public:
  engine::Ref<engine::Transform> mainBody;
  float rotationSpeed = 10;
  float gravityScale = 9.81f;
  engine::Ref<engine::CharacterBody> characterController;
  engine::Quaternion targetRotation = engine::math::Euler(0.0f, -180.0f, 0.0f);
  VehicleDataR* currentVehicle = nullptr;
  engine::Vector3 moveVelocity{0.0f};
  float fallVelocity = 0;
  float jumpForce = 0;
  int upgradeLevel = 0;
  bool isJumping = false;
  bool CanMove = true;
  bool IsCatchingFish = false;
  bool IsMoving = false;
  float bonusSpeed = 0;
  engine::Event<> OnAirEvent, OnGroundEvent;

  float movementSpeed() const;
  void OnChangeMovementInput(engine::Vector2 input);
  void Jump(float force, float fall);
  void EndJump() { isJumping = false; }
  void ResetFallSpeed() {
    if (!isJumping) fallVelocity = 0;
  }
  void SetVehicle(VehicleDataR* vehicle) { currentVehicle = vehicle; }
  void SetUpgradeLevel(int level) { upgradeLevel = level; }
  void UpdateBonusSpeed(float delta) { bonusSpeed += delta; }
  void StopRotation();
  void SetTargetRotation(const engine::Quaternion& q) { targetRotation = q; }

  // One frame of turning and moving; Update calls it with the frame time.
  void Step(float dt);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;
};
