/*
 * Registers KeloExtensionsManager as a component type; its class comes from the included headers.
 */
#include "engine/core/Registry.h"
#include "foundation/common/AutoInstantiateSingletonKelo.h"

namespace KeloExtension {
ENGINE_COMPONENT(KeloExtensionsManager);
}
