#pragma once
// LayoutElement: overrides the sizes a widget reports to its layout group, or leaves it out of
// the group's arrangement altogether (ignoreLayout). Negative values are unset.
#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class LayoutElement final : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  float LayoutMin(int axis) override { return axis == 0 ? minWidth : minHeight; }
  float LayoutPreferred(int axis) override { return axis == 0 ? preferredWidth : preferredHeight; }
  float LayoutFlexible(int axis) override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
