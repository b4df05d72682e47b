#pragma once
// BotMoverR: moves a bot over the navigation mesh and tells every frame whether it walks or stands.
#include "engine/core/Event.h"
#include "game/bots/AgentControllerR.h"

class BotMoverR : public AgentControllerR {
 public:
  // Paths the agent there when it is active and enabled; otherwise does nothing.
  void SetDestination(const engine::Vector3& position);
  // Aims the agent at where it stands, then reports the stop once.
  void StopMove() override;
  // A random reachable point within walkRadius.
  void MoveToRandomPosition();
  void SetUpgradeLevel(int level);
  // The level last applied: bots that switch speeds on their own (land, sea) keep its step.
  int UpgradeLevel() const { return upgradeLevel_; }
  float GetSpeed(int upgradeLevel) const;
  // A squared distance: (stopping distance)² + 1, so the arrival radius is 1 m at stopping distance 0.
  float GetInteractableRange() const;
  void SetSpeed(float speed);
  void SetAcceleration(float value);

  // Speed over targetSpeed, 0..1; animators read it.
  float SpeedPercent() const { return speedPercent_; }

  void VisitFields(engine::FieldVisitor& v) override;

  float walkRadius = 10;
  float baseMovementSpeed = 10;
  float speedIncrease = 0.5f;
  float targetSpeed = 1;
  bool isMoving = false;
  // Raised in every frame the agent stands (and by StopMove) / walks: receivers see repeats.
  engine::Event<> OnStopMove;
  engine::Event<> OnStartMove;

 protected:
  void Update() override;

 private:
  float speedPercent_ = 0;
  int upgradeLevel_ = 0;
};
