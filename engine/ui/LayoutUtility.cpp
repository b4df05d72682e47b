/*
 * Merges the sizes a widget's layout elements report into one minimum, preferred and flexible
 * value per axis. The getters go through Compute, which stores its result on the RectTransform
 * stamped with the pass number, so a repeated question within a pass is answered by one
 * comparison.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

void RectOffset::VisitFields(FieldVisitor& v) {
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "top", top);
  Field(v, "bottom", bottom);
}

void LayoutUtility::BeginPass(UiCounters& counters) {
  ++counters.pass;
  counters.inPass = true;
}

void LayoutUtility::EndPass(UiCounters& counters) {
  // Counting up here too makes the stamps taken during the pass stale, so no later question
  // matches them.
  ++counters.pass;
  counters.inPass = false;
}

void LayoutUtility::Compute(RectTransform& r, int axis) {
  UiCounters& counters = ui::CountersOf(r);
  if (!counters.inPass) {
    // A question from outside a pass: a pass of its own, so nested groups are asked once.
    BeginPass(counters);
    Compute(r, axis);
    EndPass(counters);
    return;
  }
  if (r.layoutPass_[axis] == counters.pass) return;
  float values[3] = {0, 0, 0};
  int priorities[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (ILayoutElement* e : r.Parts().layoutElements) {
    if (auto* c = dynamic_cast<Component*>(e); c && !c->IsActiveAndEnabled()) continue;
    const int p = e->LayoutPriority();
    const float got[3] = {e->LayoutMin(axis), e->LayoutPreferred(axis), e->LayoutFlexible(axis)};
    for (int k = 0; k < 3; ++k) {
      // Each value is settled separately, so an element that leaves one negative lets a lower
      // priority supply it: 80 at priority 0 and -1 at priority 1 give 80.
      if (got[k] < 0) continue;
      if (p > priorities[k]) {
        priorities[k] = p;
        values[k] = got[k];
      } else if (p == priorities[k]) {
        values[k] = std::max(values[k], got[k]);
      }
    }
  }
  r.layoutMin_[axis] = values[0];
  // A preferred size below the minimum is raised to it: 50 and 30 give 50.
  r.layoutPreferred_[axis] = std::max(values[0], values[1]);
  r.layoutFlexible_[axis] = values[2];
  r.layoutPass_[axis] = counters.pass;
}

float LayoutUtility::GetMinSize(RectTransform& r, int axis) {
  Compute(r, axis);
  return r.layoutMin_[axis];
}
float LayoutUtility::GetPreferredSize(RectTransform& r, int axis) {
  Compute(r, axis);
  return r.layoutPreferred_[axis];
}
float LayoutUtility::GetFlexibleSize(RectTransform& r, int axis) {
  Compute(r, axis);
  return r.layoutFlexible_[axis];
}

}  // namespace engine
