#pragma once
// Ribbon: a strip through points that turns to face the camera, for lines and trails.
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct RibbonPoint {
  Vector3 position{0.0f};
  float width = 0.1f;
  Color color{};
  float u = 0;  // texture coordinate along the strip
};

// Appends the strip's triangles; returns the number of indices added (0 for fewer than 2 points).
uint32_t AppendRibbon(DynamicGeometry& out, const std::vector<RibbonPoint>& points, const Vector3& cameraPosition);

}  // namespace engine
