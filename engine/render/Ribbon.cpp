/*
 * Builds a camera-facing strip by pushing two vertices per point, to either side of the line, and
 * joining neighbouring pairs with two triangles.
 */
#include "engine/render/Ribbon.h"

namespace engine {

uint32_t AppendRibbon(DynamicGeometry& out, const std::vector<RibbonPoint>& pts, const Vector3& eye) {
  if (pts.size() < 2) return 0;
  const uint32_t firstIndex = out.IndexCount();
  const uint32_t base = out.BaseVertex();
  Vector3 lastSide{0, 1, 0};
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vector3& p = pts[i].position;
    // The direction at a point spans both its neighbours, which smooths the joints; the end points
    // use their single segment.
    const Vector3 a = pts[i == 0 ? 0 : i - 1].position;
    const Vector3 b = pts[i + 1 < pts.size() ? i + 1 : i].position;
    const Vector3 tangent = b - a;
    const Vector3 toEye = eye - p;
    Vector3 side = glm::cross(tangent, toEye);
    const float len = glm::length(side);
    // Seen end-on, a segment keeps the previous segment's sideways direction.
    side = len > 1e-6f ? side / len : lastSide;
    lastSide = side;
    const Vector3 half = side * (pts[i].width * 0.5f);
    const Vector3 n = math::Normalized(toEye);
    out.vertices.push_back({p + half, n, {pts[i].u, 0.0f}, pts[i].color});
    out.vertices.push_back({p - half, n, {pts[i].u, 1.0f}, pts[i].color});
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    // Indices count from base because the buffer is shared: with base 10, segment 1 gives 12, 14,
    // 15 and 12, 15, 13.
    const uint32_t a = base + i * 2;
    out.indices.insert(out.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
  }
  return out.IndexCount() - firstIndex;
}

}  // namespace engine
