/*
 * Resizes the fitter's own rectangle, one axis per call, to the minimum or preferred size that
 * LayoutUtility reports, and is on the layout watch list only while enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
  Field(v, "horizontalFit", horizontalFit);
  Field(v, "verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout(RectTransform& self, int axis) {
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  // An unconstrained axis keeps whatever size it already has, so width and height can be fitted
  // independently.
  if (fit == FitMode::Unconstrained) return;
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(self, axis) : LayoutUtility::GetPreferredSize(self, axis);
  self.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::OnEnable() { ui::WatchLayout(*this, true); }
void ContentSizeFitter::OnDisable() { ui::WatchLayout(*this, false); }

}  // namespace engine
