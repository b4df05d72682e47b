/*
 * Registers the test types once, so that files can name them.
 */
#include "tests/engine/scene/TestComponents.h"

#include "engine/core/Registry.h"

namespace scene_test {
ENGINE_COMPONENT(Probe);
ENGINE_COMPONENT(Marker);
ENGINE_COMPONENT(Witness);
ENGINE_DATA_ASSET(Recipe);
}  // namespace scene_test
