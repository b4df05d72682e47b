/*
 * Loads the map at the current index when the component starts, or logs an error without a game
 * manager.
 */
#include "game/flow/SplashSceneR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/flow/GameManagerR.h"

ENGINE_COMPONENT(SplashSceneR);

void SplashSceneR::Start() {
  if (GameManagerR* gm = GameManagerR::Ins()) gm->LoadMap(GameManagerR::CurrentMapIndex());
  else engine::Log::Error("[SplashScene] no game manager: the map cannot be loaded");
}
