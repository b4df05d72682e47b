#pragma once
// Rigidbody: marks an object (and the colliders under it) as moving, so that its colliders take
// part in trigger reports. There are no dynamics: the object is moved by its transform.
#include "engine/core/Component.h"

namespace engine {

class Rigidbody final : public Component {
 public:
  bool isKinematic = true;  // kept for content; every body is moved kinematically

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
