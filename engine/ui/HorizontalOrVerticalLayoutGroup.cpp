/*
 * Measures and places children in a line, one axis per call. CalculateLayoutInput folds the
 * children's sizes into the group's totals: sums along the line, maxima across it. SetLayout reads
 * those totals back through LayoutMin, LayoutPreferred and LayoutFlexible to share out the room,
 * so both must treat padding, spacing and scale alike. ChildSizes feeds both, which keeps
 * measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
  LayoutGroup::VisitFields(v);
  Field(v, "spacing", spacing);
  Field(v, "childForceExpandWidth", childForceExpandWidth);
  Field(v, "childForceExpandHeight", childForceExpandHeight);
  Field(v, "childControlWidth", childControlWidth);
  Field(v, "childControlHeight", childControlHeight);
  Field(v, "childScaleWidth", childScaleWidth);
  Field(v, "childScaleHeight", childScaleHeight);
  Field(v, "reverseArrangement", reverseArrangement);
}

// A child whose size is not controlled reports its sizeDelta as both minimum and preferred, so its
// slot never shrinks below that. Force-expand lifts flexible to at least 1, and this applies to
// uncontrolled children too: their slot grows while they keep their size.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  if (!control) {
    min = preferred = child.SizeDelta()[axis];
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (axis == 0 ? childForceExpandWidth : childForceExpandHeight) flexible = std::max(flexible, 1.0f);
}

LayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(RectTransform&, int axis) {
  const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  // For a row (vertical_ false) this is false on axis 0 and true on axis 1; for a column it is the
  // other way round.
  const bool across = vertical_ != (axis == 1);  // the axis the children do not follow each other on
  Totals t{pad, pad, 0};
  const auto children = RectChildren();
  for (RectTransform* c : children) {
    float min, pref, flex;
    ChildSizes(*c, axis, min, pref, flex);
    if (useScale) {
      const float k = c->transform()->LocalScale()[axis];
      min *= k;
      pref *= k;
      flex *= k;
    }
    if (across) {
      // Padding goes inside each maximum here; along the line it is already in the starting
      // totals, once.
      t.min = std::max(t.min, min + pad);
      t.preferred = std::max(t.preferred, pref + pad);
      t.flexible = std::max(t.flexible, flex);
    } else {
      t.min += min + spacing;
      t.preferred += pref + spacing;
      t.flexible += flex;
    }
  }
  // The loop added a gap per child, but n children have n - 1 gaps. With no children the totals
  // stay at the padding.
  if (!across && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self, int axis) {
  const float size = self.Size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const float align = AlignmentOnAxis(axis);
  const bool across = vertical_ != (axis == 1);
  const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  auto children = RectChildren();
  // RectChildren returns a fresh vector, so reversing it leaves the sibling order alone.
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (across) {
    const float inner = size - pad;
    for (RectTransform* c : children) {
      float min, pref, flex;
      ChildSizes(*c, axis, min, pref, flex);
      const float k = useScale ? c->transform()->LocalScale()[axis] : 1.0f;
      // With inner 80, min 20 and preferred 50, a child gets 50, or 80 if it is flexible. A min of
      // 100 gives 100 and overflows. The inner max keeps the clamp's upper bound from falling
      // below its lower one, which std::clamp requires.
      const float required = std::clamp(inner, min, std::max(min, flex > 0 ? size : pref));
      const float start = StartOffset(axis, required * k);
      // An uncontrolled child keeps its size and is aligned within the slot instead of filling it.
      if (control) SetChildAlongAxis(*c, axis, start, required, k);
      else SetChildAlongAxis(*c, axis, start + (required - c->SizeDelta()[axis]) * align, -1, k);
    }
    return;
  }

  const Totals totals{LayoutMin(axis), LayoutPreferred(axis), LayoutFlexible(axis)};
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexMultiplier = 0;
  const float surplus = size - totals.preferred;
  if (surplus > 0) {
    // With nobody to take the surplus, the whole line shifts by the alignment. StartOffset adds
    // the padding itself, so it is taken off here.
    if (totals.flexible == 0) pos = StartOffset(axis, totals.preferred - pad);
    else if (totals.flexible > 0) flexMultiplier = surplus / totals.flexible;
  }
  float minMaxLerp = 0;
  // With totals of min 100 and preferred 200, a group 150 wide gives 0.5, and each child lands
  // halfway between its own two sizes. Below the minimum it stays 0 and the line overflows. The
  // test avoids dividing by zero.
  if (totals.min != totals.preferred)
    minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
  for (RectTransform* c : children) {
    float min, pref, flex;
    ChildSizes(*c, axis, min, pref, flex);
    const float k = useScale ? c->transform()->LocalScale()[axis] : 1.0f;
    // A surplus of 60 over flexible sizes 1 and 2 adds 20 and 40. At most one of the two terms
    // beyond the preferred size is at work: a surplus implies a lerp of 1 or equal totals.
    const float childSize = min + (pref - min) * minMaxLerp + flex * flexMultiplier;
    if (control) SetChildAlongAxis(*c, axis, pos, childSize, k);
    else SetChildAlongAxis(*c, axis, pos + (childSize - c->SizeDelta()[axis]) * align, -1, k);
    // The step uses the scaled size because the totals were summed from scaled sizes.
    pos += childSize * k + spacing;
  }
}

}  // namespace engine
