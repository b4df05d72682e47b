/*
 * Registers the anchor component; its behaviour comes from UIFollowPoint, instantiated for
 * RequirementUIR.
 */
#include "game/screens/RequirementFPR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(RequirementFPR);
