/*
 * Registers the bubble's follow point, whose behaviour comes from the UIFollowPoint template.
 */
#include "game/screens/ActionBubbleFPR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(ActionBubbleFPR);
