/*
 * Records where the object has been and draws those places as a ribbon turned towards the viewer's
 * position. LateUpdate drops expired points and adds new ones; Collect reads them newest first and
 * derives width and colour from age, without changing the list.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Ribbon.h"

namespace engine {

ENGINE_COMPONENT(TrailRenderer);

void TrailRenderer::VisitFields(FieldVisitor& v) {
  Field(v, "time", time);
  Field(v, "startWidth", startWidth);
  Field(v, "endWidth", endWidth);
  Field(v, "startColor", startColor);
  Field(v, "endColor", endColor);
  Field(v, "minVertexDistance", minVertexDistance);
  Field(v, "emitting", emitting);
  VisitRendererFields(v);
}

void TrailRenderer::OnEnable() {
  RendererComponent::OnEnable();
  points_.clear();  // a pooled object must not drag a trail from where it was parked
}

void TrailRenderer::LateUpdate() {
  const float now = world().time.time;
  // Runs before the emitting check, so a trail that has stopped emitting still dies away.
  std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
  if (!emitting) return;
  const Vector3 here = transform()->Position();
  // Measured from the last stored point, not from the last frame, so slow movement adds up until
  // it earns a point.
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::Collect(const RenderContext& ctx, RenderList& out) {
  // Also guards the division by time and the read of points_[0] below.
  if (points_.empty() || time <= 0) return;
  const float now = ctx.view.time;
  std::vector<RibbonPoint> pts;
  pts.reserve(points_.size() + 1);
  Vector3 lo = points_[0].position, hi = lo;
  auto add = [&](const Vector3& p, float born) {
    // With time = 2, a point born 0.5 seconds ago has age 0.25; the default widths 0.3 and 0 make
    // it 0.225 wide there.
    const float age = std::clamp((now - born) / time, 0.0f, 1.0f);  // 0 at the head
    pts.push_back({p, math::Lerp(startWidth, endWidth, age), Color::Lerp(startColor, endColor, age), age});
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  // Joins the strip to the object's present position, which may be up to minVertexDistance past
  // the last stored point.
  if (emitting) add(transform()->Position(), now);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->born);

  DrawItem item = MaterialItem(ctx, true);
  item.firstIndex = out.dynamic.IndexCount();
  item.indexCount = AppendRibbon(out.dynamic, pts, ctx.view.position);
  item.lit = false;
  item.doubleSided = true;
  item.depth = ctx.DepthOf((lo + hi) * 0.5f);
  if (item.indexCount) out.Add(std::move(item));
}

}  // namespace engine
