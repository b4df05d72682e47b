/*
 * Turns the box's edge lengths and the object's scale into world-unit half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider);

ColliderShape BoxCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // A negative size counts as positive: -2 at scale 3 gives 3.
  s.halfExtents = glm::abs(size) * scale * 0.5f;
  return s;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "size", size);
}

}  // namespace engine
