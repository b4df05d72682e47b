#pragma once
// Layout sizes: what a widget asks of a layout group, per axis (0 horizontal, 1 vertical).
// Every component that has an opinion implements ILayoutElement; the highest priority that sets
// a value wins, and among equals the largest. Unset values are negative.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class RectTransform;
struct UiCounters;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float LayoutMin(int /*axis*/) { return -1; }
  virtual float LayoutPreferred(int /*axis*/) { return -1; }
  virtual float LayoutFlexible(int /*axis*/) { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
  void VisitFields(FieldVisitor& v);
};

class LayoutUtility {
 public:
  static float GetMinSize(RectTransform& rect, int axis);
  static float GetPreferredSize(RectTransform& rect, int axis);  // at least the minimum
  static float GetFlexibleSize(RectTransform& rect, int axis);

  // Sizes are remembered within one pass of the canvas; outside a pass they are worked out
  // afresh on every call.
  static void BeginPass(UiCounters& counters);
  static void EndPass(UiCounters& counters);

 private:
  static void Compute(RectTransform& rect, int axis);
};

}  // namespace engine
