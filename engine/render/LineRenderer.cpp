/*
 * Turns a list of points into a camera-facing ribbon, rebuilt on every Collect call. Points are
 * brought to world space and given a running length, which drives width, colour and texture
 * coordinate; a bounding sphere is tested, and then the strip is appended to the list's shared
 * dynamic geometry and described by one draw item.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Ribbon.h"

namespace engine {

ENGINE_COMPONENT(LineRenderer);

void LineRenderer::VisitFields(FieldVisitor& v) {
  Field(v, "positions", positions);
  Field(v, "useWorldSpace", useWorldSpace);
  Field(v, "loop", loop);
  Field(v, "startWidth", startWidth);
  Field(v, "endWidth", endWidth);
  Field(v, "startColor", startColor);
  Field(v, "endColor", endColor);
  Field(v, "textureMode", textureMode);
  VisitRendererFields(v);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{0.0f};
}

void LineRenderer::Collect(const RenderContext& ctx, RenderList& out) {
  if (positions.size() < 2) return;
  std::vector<Vector3> world;
  world.reserve(positions.size() + 1);
  for (const Vector3& p : positions) world.push_back(useWorldSpace ? p : transform()->TransformPoint(p));
  if (loop) world.push_back(world.front());

  std::vector<float> along(world.size(), 0.0f);
  // Distance, not point number, sets the blend: points at x = 0, 1 and 4 get t = 0, 0.25 and 1.
  for (size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
  // When the points coincide the length is zero; dividing by 1 keeps t at 0 instead of NaN.
  const float total = along.back() > 0 ? along.back() : 1.0f;

  Vector3 lo = world[0], hi = world[0];
  std::vector<RibbonPoint> pts(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    const float t = along[i] / total;
    pts[i] = {world[i], math::Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t),
              textureMode == LineTextureMode::Tile ? along[i] : t};
    lo = glm::min(lo, world[i]);
    hi = glm::max(hi, world[i]);
  }
  const Vector3 center = (lo + hi) * 0.5f;
  // The widths pad the sphere because the strip reaches beyond its centre line. Testing before
  // AppendRibbon means a culled line leaves no geometry behind.
  if (!ctx.frustum.IntersectsSphere(center, glm::length(hi - lo) * 0.5f + std::max(startWidth, endWidth))) return;

  DrawItem item = MaterialItem(ctx, true);
  // Read before AppendRibbon grows the buffer, so the item starts at its own indices.
  item.firstIndex = out.dynamic.IndexCount();
  item.indexCount = AppendRibbon(out.dynamic, pts, ctx.view.position);
  item.lit = false;
  item.doubleSided = true;
  item.depth = ctx.DepthOf(center);
  if (item.indexCount) out.Add(std::move(item));
}

}  // namespace engine
