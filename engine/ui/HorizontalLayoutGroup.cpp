/*
 * Registers the row group, whose layout code is all inherited.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup);

}  // namespace engine
