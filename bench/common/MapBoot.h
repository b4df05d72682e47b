#pragma once
// Starts the real game headless on a profile and steps it until "Map 0" is in play, for the
// benchmarks that measure the map. Skips the benchmark with the reason when it cannot.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/scene/SceneManager.h"

namespace benchmap {

constexpr float kStep = 1.0f / 60.0f;

// The game in the map, or null after SkipWithError.
inline std::unique_ptr<app::Game> BootIntoMap(benchmark::State& state, const std::string& profile) {
  app::Options o;
  o.headless = true;
  o.profileDir = profile;
  o.seed = 1;
  auto game = std::make_unique<app::Game>(o);
  if (!game->Init()) {
    state.SkipWithError("the game did not start");
    return nullptr;
  }
  for (int i = 0; i < 60 * 60; ++i) {
    auto* scenes = game->world().GetService<engine::SceneManager>();
    if (scenes && scenes->GetActiveScene().name == "Map 0") return game;
    game->Step(kStep);
  }
  state.SkipWithError("the map did not load");
  return nullptr;
}

}  // namespace benchmap
