/*
 * Maps between canvas space and a widget's own plane by inverting the x and y part of its
 * local-to-world matrix. The world-point conversion and the hit test both go through the local one
 * and pass on its failure, while the corner and box helpers start from the RectTransform's world
 * corners and need no inverse.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 p, Vector2& local) {
  // The screen looks down +z: solve M * (x, y, 0, 1) = (p.x, p.y, any) for the local x, y.
  const Matrix4& m = rect.transform()->LocalToWorldMatrix();
  // Column-major, so m[column][row]: a and b are the x row, c and d the y row. Scale 2 at (100,
  // 50) and point (110, 60) give rx = ry = 10, det = 4 and local (5, 5).
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  const float rx = p.x - m[3][0], ry = p.y - m[3][1];
  local = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 p, Vector3& world) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, p, local)) return false;
  world = rect.transform()->TransformPoint({local.x, local.y, 0});
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 p) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, p, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const WorldToScreenFn& camera, const Vector3& world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera(world);
  return {s.x, s.y};
}

void RectTransformUtility::ScreenCorners(const RectTransform& rect, Vector2 out[4]) {
  Vector3 c[4];
  rect.GetWorldCorners(c);
  for (int i = 0; i < 4; ++i) out[i] = {c[i].x, c[i].y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect) { return rect.WorldRect(); }

Rect RectTransformUtility::ScreenRectTopLeft(const RectTransform& rect, float screenHeight) {
  const Rect r = rect.WorldRect();
  return {r.x, screenHeight - r.yMax(), r.width, r.height};
}

}  // namespace engine
