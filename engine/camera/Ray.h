#pragma once
// Ray: an origin and a unit direction, as cameras hand them to picking and physics queries.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
