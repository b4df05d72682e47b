/*
 * Saves the mask's one own field; RectMask has none to pass on.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(Mask);

void Mask::VisitFields(FieldVisitor& v) { Field(v, "showMaskGraphic", showMaskGraphic); }

}  // namespace engine
