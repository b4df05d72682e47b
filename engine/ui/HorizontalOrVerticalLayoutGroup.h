#pragma once
// The row and column groups: children side by side along one axis, sized between their minimum
// and preferred sizes as the room allows, extra room shared by their flexible sizes.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

  void VisitFields(FieldVisitor& v) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void SetLayout(RectTransform& self, int axis) override;
  Totals CalculateLayoutInput(RectTransform& self, int axis) override;

 private:
  void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  bool vertical_;
};

}  // namespace engine
