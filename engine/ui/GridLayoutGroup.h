#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row (or column by column) from
// a corner; the number of columns or rows can be fixed or follow the group's width.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void SetLayout(RectTransform& self, int axis) override;
  Totals CalculateLayoutInput(RectTransform& self, int axis) override;
};

}  // namespace engine
