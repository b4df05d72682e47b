#pragma once
// SphereCollider: a ball volume; non-uniform scale uses the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape Shape(const Vector3& scale) const override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
