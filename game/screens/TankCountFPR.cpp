/*
 * Registers the anchor component; its behaviour comes from UIFollowPoint, instantiated for
 * TankCountFUIR.
 */
#include "game/screens/TankCountFPR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(TankCountFPR);
