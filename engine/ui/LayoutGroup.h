#pragma once
// LayoutGroup: the base of the groups that place and size their children (rows, columns, grids).
// The canvas runs every group once per axis per layout pass, parents before children; a group
// also reports the size its children need, so groups nest and fitters can follow them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children along one axis.
  virtual void SetLayout(RectTransform& self, int axis) = 0;

  float LayoutMin(int axis) override;
  float LayoutPreferred(int axis) override;
  float LayoutFlexible(int axis) override;

  // The active children that take part (not ignoring layout), in sibling order.
  std::vector<RectTransform*> RectChildren() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  virtual Totals CalculateLayoutInput(RectTransform& self, int axis) = 0;
  RectTransform& Self() const;
  // Where content of that size starts along the axis, from the group's top-left corner.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  // Puts a child at `pos` from the group's top-left along the axis (with its size, if `size` >= 0).
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1, float scale = 1);

 private:
  const Totals& TotalsFor(int axis);
  Totals totals_[2];
  uint64_t totalsStamp_[2] = {0, 0};
};

}  // namespace engine
