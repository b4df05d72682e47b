/*
 * Arranges children in a grid of equal cells, one axis per call. CalculateLayoutInput reports the
 * minimum and preferred size from the child count and the constraint, and SetLayout works out the
 * column and row counts again, from the actual size where no count is fixed, and places each
 * child. Without a fixed column or row count the number of rows depends on the current width, so
 * the horizontal axis has to be settled before the vertical one is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
  LayoutGroup::VisitFields(v);
  Field(v, "startCorner", startCorner);
  Field(v, "startAxis", startAxis);
  Field(v, "cellSize", cellSize);
  Field(v, "spacing", spacing);
  Field(v, "constraint", constraint);
  Field(v, "constraintCount", constraintCount);
}

namespace {
// Rounds up so that a partly filled line counts: 7 children in 3 columns need (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
// How many cells fit across `width` (at least one).
int CellsAcross(float width, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // The last cell has no gap after it, so one gap is added to the width: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a cell that fits
  // exactly.
  return std::max(1, static_cast<int>(std::floor((width + gap + 0.001f) / (cell + gap))));
}
}  // namespace

LayoutGroup::Totals GridLayoutGroup::CalculateLayoutInput(RectTransform& self, int axis) {
  const int n = static_cast<int>(RectChildren().size());
  const int count = std::max(1, constraintCount);
  Totals t;
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(n, count);
    } else {
      // Close to a square: 10 children prefer 4 columns, while the minimum stays at one.
      preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    t.min = padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
    t.preferred = padding.Horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
  } else {
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
      rows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
      rows = count;
    } else {
      const int across = CellsAcross(self.Size().x - padding.Horizontal(), cellSize.x, spacing.x);
      rows = CeilDiv(n, across);
    }
    t.min = t.preferred = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

void GridLayoutGroup::SetLayout(RectTransform& self, int axis) {
  const auto children = RectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2 size = self.Size();
  int countX = 1, countY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    countX = std::max(1, constraintCount);
    countY = CeilDiv(n, countX);
  } else if (constraint == Constraint::FixedRowCount) {
    countY = std::max(1, constraintCount);
    countX = CeilDiv(n, countY);
  } else {
    countX = CellsAcross(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    countY = CellsAcross(size.y - padding.Vertical(), cellSize.y, spacing.y);
  }
  // The corner's value splits into two flags: 1 mirrors x, 2 mirrors y and 3 both.
  const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perLine, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perLine = countX;
    // Cells in use, not cells that fit: 2 children where 3 columns fit are aligned as a block 2
    // wide.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, CeilDiv(n, perLine));
  } else {
    perLine = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, CeilDiv(n, perLine));
  }
  const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  const float start = StartOffset(axis, required[axis]);
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perLine;
      y = i / perLine;
    } else {
      x = i / perLine;
      y = i % perLine;
    }
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    const int cell = axis == 0 ? x : y;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + (cellSize[axis] + spacing[axis]) * cell, cellSize[axis]);
  }
}

}  // namespace engine
