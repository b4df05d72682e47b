/*
 * Builds the overlay's quads around the hole and answers pointer tests against it. HoleRect turns
 * the hole's world corners into a box in the overlay's own space; BuildMesh keeps that box in
 * builtHole_, and MeshStale compares a fresh one with it, so a hole that moves while the overlay
 * stays put still counts as a change. Pointer tests use the hole's live rectangle, not the stored
 * box.
 */
#include "engine/ui/HoleMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_COMPONENT(HoleMask);

void HoleMask::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  Field(v, "hole", hole);
}

bool HoleMask::HoleRect(Rect& local) const {
  const RectTransform* h = hole.Get();
  if (!h || !h->gameObject()->ActiveInHierarchy()) return false;
  Vector3 corners[4];
  h->GetWorldCorners(corners);
  // Starting from an inverted infinite box lets the first corner set both ends. A hole rotated
  // against the overlay yields the upright box around it.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vector3& c : corners) {
    const Vector2 p(transform()->InverseTransformPoint(c));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  local = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

bool HoleMask::MeshStale() {
  Rect r;
  const bool has = HoleRect(r);
  // r is filled in only when there is a hole, so has is checked before the boxes are compared.
  return has != builtWithHole_ || (has && !(r == builtHole_));
}

void HoleMask::BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext&) {
  builtWithHole_ = HoleRect(builtHole_);
  const Vector2 lo{rect.xMin(), rect.yMin()}, hi{rect.xMax(), rect.yMax()};
  const Rect uv = rect;
  if (!builtWithHole_) {
    AddMappedQuad(out, lo, hi, uv, {0, 0}, {1, 1}, nullptr);
    return;
  }
  // Four bands around the hole, clipped to the overlay.
  const float hx0 = std::clamp(builtHole_.xMin(), lo.x, hi.x), hx1 = std::clamp(builtHole_.xMax(), lo.x, hi.x);
  const float hy0 = std::clamp(builtHole_.yMin(), lo.y, hi.y), hy1 = std::clamp(builtHole_.yMax(), lo.y, hi.y);
  // For an overlay 0..100 square and a hole x 40..60, y 30..50, the bands are y 0..30 and y
  // 50..100 at full width, then x 0..40 and x 60..100 between them. A hole outside the overlay
  // clamps to an edge, and the bands still cover everything.
  AddMappedQuad(out, lo, {hi.x, hy0}, uv, {0, 0}, {1, 1}, nullptr);
  AddMappedQuad(out, {lo.x, hy1}, hi, uv, {0, 0}, {1, 1}, nullptr);
  AddMappedQuad(out, {lo.x, hy0}, {hx0, hy1}, uv, {0, 0}, {1, 1}, nullptr);
  AddMappedQuad(out, {hx1, hy0}, {hi.x, hy1}, uv, {0, 0}, {1, 1}, nullptr);
}

bool HoleMask::InHole(Vector2 screenPoint) const {
  const RectTransform* h = hole.Get();
  return h && h->gameObject()->ActiveInHierarchy() && RectTransformUtility::RectangleContainsScreenPoint(*h, screenPoint);
}

bool HoleMask::IsRaycastLocationValid(Vector2 screenPoint) {
  // A disabled overlay filters nothing, and LastInHole must not keep an old answer.
  if (!IsActiveAndEnabled()) {
    lastInHole_ = false;
    return true;
  }
  lastInHole_ = InHole(screenPoint);
  return !lastInHole_;
}

}  // namespace engine
