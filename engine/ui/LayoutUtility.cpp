/*
 * Resolves a widget's minimum, preferred and flexible size from its ILayoutElement components and
 * stores them on its RectTransform. The getters all go through Compute, which reuses stored values
 * whose stamp matches the current pass. Asking a group for its size asks its children in turn, so
 * this reuse keeps nested groups from being measured repeatedly.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
uint64_t g_pass = 1;
bool g_inPass = false;
}  // namespace

void RectOffset::VisitFields(FieldVisitor& v) {
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "top", top);
  Field(v, "bottom", bottom);
}

void LayoutUtility::BeginPass() {
  ++g_pass;
  g_inPass = true;
}
bool LayoutUtility::InPass() { return g_inPass; }

void LayoutUtility::EndPass() {
  // The stamp moves on at the end as well, so values stored during the pass match nothing
  // afterwards.
  ++g_pass;
  g_inPass = false;
}

uint64_t LayoutUtility::Stamp() { return g_pass; }

void LayoutUtility::Compute(RectTransform& r, int axis) {
  if (!g_inPass) {
    // A question from outside a pass: a pass of its own, so nested groups are asked once.
    BeginPass();
    Compute(r, axis);
    EndPass();
    return;
  }
  if (r.layoutPass_[axis] == g_pass) return;
  float values[3] = {0, 0, 0};
  int priorities[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (ILayoutElement* e : r.Parts().layoutElements) {
    if (auto* c = dynamic_cast<Component*>(e); c && !c->IsActiveAndEnabled()) continue;
    const int p = e->LayoutPriority();
    const float got[3] = {e->LayoutMin(axis), e->LayoutPreferred(axis), e->LayoutFlexible(axis)};
    // Each of the three values is settled separately. A priority 1 element with min 50 and
    // preferred unset beats a priority 0 element's min of 80, but leaves that element's preferred
    // size standing. If nobody sets a value it stays 0.
    for (int k = 0; k < 3; ++k) {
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
  r.layoutPreferred_[axis] = std::max(values[0], values[1]);
  r.layoutFlexible_[axis] = values[2];
  r.layoutPass_[axis] = g_pass;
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
