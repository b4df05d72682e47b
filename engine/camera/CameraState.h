#pragma once
// CameraState: what a virtual camera asks of the real one, and what a blend mixes.
#include "engine/core/Math.h"

namespace engine {

struct CameraState {
  Vector3 position{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60.0f;

  // t in [0, 1]: positions and lenses mix linearly, rotations spherically.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
