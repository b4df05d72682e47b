/*
 * Saves the size overrides and has the canvas system watch the element while it is enabled. The
 * fields are public and have no setters, so an assignment such as minWidth = 50 announces nothing
 * by itself.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/LayoutWatch.h"

namespace engine {

ENGINE_COMPONENT(LayoutElement);

void LayoutElement::VisitFields(FieldVisitor& v) {
  Field(v, "ignoreLayout", ignoreLayout);
  Field(v, "minWidth", minWidth);
  Field(v, "minHeight", minHeight);
  Field(v, "preferredWidth", preferredWidth);
  Field(v, "preferredHeight", preferredHeight);
  Field(v, "flexibleWidth", flexibleWidth);
  Field(v, "flexibleHeight", flexibleHeight);
  Field(v, "layoutPriority", layoutPriority);
}

void LayoutElement::OnEnable() { ui::WatchLayout(*this, true); }
void LayoutElement::OnDisable() { ui::WatchLayout(*this, false); }

}  // namespace engine
