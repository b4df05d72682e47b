/*
 * Signals a UI change when a mask turns on or off; it does no clipping itself.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiParts.h"

namespace engine {

ENGINE_COMPONENT(RectMask);

void RectMask::OnEnable() { ui::Changed(*this); }
void RectMask::OnDisable() { ui::Changed(*this); }

}  // namespace engine
