#pragma once
// BoxCollider: an oriented box volume.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 size{1.0f};

  ColliderShape Shape(const Vector3& scale) const override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
