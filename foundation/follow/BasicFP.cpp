/*
 * Registers BasicFP as a component; its behaviour is inherited from UIFollowPoint.
 */
#include "foundation/follow/BasicFP.h"

#include "engine/core/Registry.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(BasicFP);

}  // namespace KeloExtension::UI
