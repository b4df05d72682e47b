#pragma once
// CharacterJumperR: the jump of a worker bot: its own character body, switched on only while it
// flies forward and falls under gravity.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterBody.h"

class CharacterJumperR : public engine::Component {
 public:
  float gravityScale = 9.81f;
  engine::Ref<engine::CharacterBody> body;  // the one on this object when left empty
  engine::Vector3 moveVelocity{0.0f};
  float fallVelocity = 0;
  float jumpForce = 0;

  bool IsJumping() const { return isJumping_; }
  void Jump(float force, float fall);
  void StopJump();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool isJumping_ = false;
};
