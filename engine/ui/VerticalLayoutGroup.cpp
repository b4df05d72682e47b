/*
 * Registers the component; its column layout comes from the base class.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
