/*
 * Sizes a capsule from its fields and the object's scale, and repairs a bad axis on load.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(CapsuleCollider);

ColliderShape CapsuleCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  // Code can set direction after the load check, so the index into scale is guarded here too.
  s.axis = direction >= 0 && direction <= 2 ? direction : 1;
  // The larger scale across the axis wins: along y, scale (2, 3, 4) turns radius 0.5 into 2 and
  // height 2 into 6.
  const float across = s.axis == 0 ? std::max(scale.y, scale.z) : s.axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
  s.radius = std::abs(radius) * across;
  s.height = std::abs(height) * scale[s.axis];
  return s;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "radius", radius);
  Field(v, "height", height);
  Field(v, "direction", direction);
  if (v.IsLoading() && (direction < 0 || direction > 2)) {
    Log::Error("[CapsuleCollider] '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
               "': direction must be 0, 1 or 2, got " + std::to_string(direction) + "; using 1 (y)");
    direction = 1;
  }
}

}  // namespace engine
