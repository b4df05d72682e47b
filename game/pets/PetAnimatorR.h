#pragma once
// PetAnimatorR: on each pet model: walks or swims, and eases the shown speed towards the mover's.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

enum class PetAnimationState { Locomotion = 0, Swim = 1 };

class PetAnimatorR : public engine::Component {
 public:
  static inline const std::string StateParam = "State";
  static inline const std::string SpeedParam = "Speed";
  static inline const std::string ChangeStateParam = "ChangeState";

  // Only a change of state reaches the animator.
  void ChangeState(PetAnimationState state);
  void SetSpeed(float value) { targetSpeed = value; }
  PetAnimationState CurrentState() const { return currentState; }
  float Speed() const { return speed; }

  void VisitFields(engine::FieldVisitor& v) override;

  float lerpSpeed = 10;
  engine::Ref<engine::Animator> animator;
  PetAnimationState currentState = PetAnimationState::Locomotion;
  float targetSpeed = 0;
  float speed = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  int stateId_ = 0, speedId_ = 0, changeId_ = 0;
};
