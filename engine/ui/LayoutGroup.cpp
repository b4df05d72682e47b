/*
 * Gives layout groups their shared parts: which children take part, cached size totals, and
 * placement along an axis. Subclasses compute the totals in CalculateLayoutInput; the LayoutMin,
 * LayoutPreferred and LayoutFlexible getters read them through TotalsFor. Positions are measured
 * from the upper-left corner, growing right and down.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

void LayoutGroup::VisitFields(FieldVisitor& v) {
  Field(v, "padding", padding);
  Field(v, "childAlignment", childAlignment);
}

RectTransform& LayoutGroup::Self() const { return RectTransform::Ensure(*gameObject()); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (RectTransform* r : Self().ChildRects()) {
    if (!r) continue;
    GameObject* g = r->gameObject();
    if (!g->ActiveInHierarchy() || g->IsDestroying()) continue;
    const LayoutElement* e = r->Parts().layoutElement;
    // A disabled LayoutElement has no say, so its child stays in the arrangement.
    if (e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

const LayoutGroup::Totals& LayoutGroup::TotalsFor(int axis) {
  const UiCounters& counters = ui::CountersOf(*this);
  // Within a layout pass each axis is computed once and shared by the three getters. Outside a
  // pass nothing marks the totals as stale, so they are computed on every call.
  if (totalsStamp_[axis] != counters.pass || !counters.inPass) {
    totals_[axis] = CalculateLayoutInput(Self(), axis);
    totalsStamp_[axis] = counters.pass;
  }
  return totals_[axis];
}

float LayoutGroup::LayoutMin(int axis) { return TotalsFor(axis).min; }
float LayoutGroup::LayoutPreferred(int axis) { return TotalsFor(axis).preferred; }
float LayoutGroup::LayoutFlexible(int axis) { return TotalsFor(axis).flexible; }

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const Vector2 f = AnchorFractions(childAlignment);
  return axis == 0 ? f.x : f.y;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = Self().Size()[axis];
  const float surplus = available - required;
  // With width 300, paddings 10 and 20, content 200 and fraction 0.5, the surplus is 70 and the
  // start 10 + 35 = 45. Content that is too large makes the surplus negative and can start before
  // the padding.
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
  // Both anchors sit at the upper-left corner, so the size delta is the size itself.
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 d = child.SizeDelta();
  if (size >= 0) {
    d[axis] = size;
    child.SetSizeDelta(d);
  } else {
    // A negative size means the child keeps its own, which the position below still needs.
    size = d[axis];
  }
  Vector2 p = child.AnchoredPosition();
  const float pivot = child.Pivot()[axis];
  // The y axis points up, hence the negation: pos 10, size 40, pivot 0.5 and scale 1 give x = 30
  // or y = -30. Scale affects only the position, not the stored size.
  p[axis] = axis == 0 ? pos + size * pivot * scale : -pos - size * (1 - pivot) * scale;
  child.SetAnchoredPosition(p);
}

void LayoutGroup::OnEnable() { ui::WatchLayout(*this, true); }
void LayoutGroup::OnDisable() { ui::WatchLayout(*this, false); }

}  // namespace engine
