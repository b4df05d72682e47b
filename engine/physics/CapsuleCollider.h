#pragma once
// CapsuleCollider: a capsule along one local axis; height is measured end to end.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z

  ColliderShape Shape(const Vector3& scale) const override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
