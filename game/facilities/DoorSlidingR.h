#pragma once
// DoorSlidingR: a sliding door whose wings part sideways on the first arrival and meet again on
// the last departure.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/tween/Tween.h"

class DoorSlidingR : public engine::Component, public engine::ITriggerReceiver {
 public:
  void Open();
  void Close();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> leftDoor, rightDoor;
  float distance = 1;
  float timeDo = 0.4f;
  engine::Tween leftTween, rightTween;
  int numInside = 0;  // the walkers in the doorway

 protected:
  void Start() override;
  // A walker parked, switched off or destroyed in the doorway reports no exit: it stops counting.
  void Update() override;

 private:
  std::vector<engine::Ref<engine::Collider>> inside_;
};
