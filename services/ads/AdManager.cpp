/*
 * Registers the ad singleton as a component; its behaviour is inline.
 */
#include "services/ads/AdManager.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(AdManager);
