/*
 * Describes a ball volume from its radius and the given scale, and adds the radius to the
 * collider's visited fields.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider);

ColliderShape SphereCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  // Radius 0.5 under scale (1, 3, 2) gives 1.5.
  s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  return s;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "radius", radius);
}

}  // namespace engine
