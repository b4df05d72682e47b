/*
 * Registers the anchor component; its behaviour comes from UIFollowPoint, instantiated for
 * ProgressUIR.
 */
#include "game/screens/ProgressFollowPointR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(ProgressFollowPointR);
