/*
 * Decides whether a widget may be clicked by walking up its RectTransform ancestors and asking
 * each enabled CanvasGroup on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup);

void CanvasGroup::VisitFields(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
  Field(v, "blocksRaycasts", blocksRaycasts);
  Field(v, "ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const GameObject& g) {
  // Through the widgets' cached parts: buttons ask this every frame.
  const auto* start = g.GetComponent<RectTransform>();
  for (const RectTransform* r = start; r; r = r->ParentRect()) {
    const CanvasGroup* group = r->Parts().group;
    if (!group || !group->enabled()) continue;
    // Tested before ignoreParentGroups, which therefore cuts off only the groups above and not
    // this group's own refusal.
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
