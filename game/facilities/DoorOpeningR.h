#pragma once
// DoorOpeningR: a swinging door that turns away from whoever comes in and stays open, towards the
// side it first opened to, until the last one inside has left. While open its obstacles let the
// bots path around the wings.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class DoorOpeningR : public engine::Component, public engine::ITriggerReceiver {
 public:
  // isGetIn: the one coming in stands on the door's +x side.
  void Open(bool isGetIn);
  void Close();
  void ActiveObstacles(bool isActive);
  bool IsOpen() const { return isOppening; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> leftDoor, rightDoor;
  float leftAngle = 90, rightAngle = -90;
  float timeDo = 0.4f;
  engine::Ease ease = engine::Ease::OutBack;
  std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles;
  engine::Tween leftTween, rightTween;
  int numInside = 0;  // the walkers in the doorway
  bool isOppening = false;

 protected:
  void Start() override;
  // A walker parked, switched off or destroyed in the doorway reports no exit: it stops counting.
  void Update() override;

 private:
  std::vector<engine::Ref<engine::Collider>> inside_;
};
