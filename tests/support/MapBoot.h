#pragma once
// Steps a headless game from its boot into the first map scene, as the whole-game tests start.
#include <optional>

#include "app/Game.h"
#include "engine/scene/SceneManager.h"

namespace testsupport {

// Whether a map scene is the active one and loaded.
inline bool InMap(app::Game& game) {
  auto* scenes = game.world().GetService<engine::SceneManager>();
  return scenes && scenes->GetActiveScene().name.rfind("Map ", 0) == 0 && scenes->GetActiveScene().isLoaded;
}

// Steps until a map is in place (at most `limitSeconds` of game time), then `settleFrames` more;
// false when no map came.
inline bool StepIntoMap(app::Game& game, int settleFrames, float limitSeconds = 20) {
  for (int i = 0; i < static_cast<int>(limitSeconds * 60) && !InMap(game); ++i) game.Step(app::Game::kHeadlessStep);
  if (!InMap(game)) return false;
  for (int i = 0; i < settleFrames; ++i) game.Step(app::Game::kHeadlessStep);
  return true;
}

// Makes the game with `options`, starts it and steps it into the map; false when any step fails.
inline bool BootIntoMap(std::optional<app::Game>& game, const app::Options& options, int settleFrames) {
  game.emplace(options);
  return game->Init() && StepIntoMap(*game, settleFrames);
}

}  // namespace testsupport
