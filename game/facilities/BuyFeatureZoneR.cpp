/*
 * Registers the component; all selling behaviour comes from BaseBuyZoneR.
 */
#include "game/facilities/BuyFeatureZoneR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(BuyFeatureZoneR);
