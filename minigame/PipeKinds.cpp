/*
 * Registers the four piece kinds with the engine's component registry.
 */
#include "minigame/PipeKinds.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(WaterResourcePipe);
ENGINE_COMPONENT(StraighPipe);
ENGINE_COMPONENT(CurvyPipe);
ENGINE_COMPONENT(TargetPipe);
