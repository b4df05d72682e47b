#pragma once
// Starts the real game headless on a profile and steps it until "Map 0" is in play, for the
// benchmarks that measure the map.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/scene/SceneManager.h"
#include "services/consent/AdConsentSetting.h"

namespace benchmap {

constexpr float kStep = app::Game::kHeadlessStep;
constexpr const char* kMap = "Map 0";

inline app::Options HeadlessOptions(const std::string& profile) {
  app::Options o;
  o.headless = true;
  o.profileDir = profile;
  o.seed = 1;
  return o;
}

inline bool MapActive(app::Game& g) {
  auto* scenes = g.world().GetService<engine::SceneManager>();
  return scenes && scenes->GetActiveScene().name == kMap;
}

// Steps until the map is loaded, then `framesAfterLoad` more; the number of frames it took, or -1.
// The consent was answered on an earlier launch, so that no popup holds the boot.
inline int BootToMap(app::Game& g, int framesAfterLoad) {
  g.world().MakeCurrent();
  AdConsentSetting::SetShowGDPR(true);
  for (int frame = 0; frame < 60 * 60; ++frame) {
    g.Step(kStep);
    if (MapActive(g)) {
      for (int i = 0; i < framesAfterLoad; ++i) g.Step(kStep);
      return frame + 1 + framesAfterLoad;
    }
  }
  return -1;
}

// The game with the map loaded, or null after SkipWithError says why.
inline std::unique_ptr<app::Game> BootIntoMap(benchmark::State& state, const std::string& profile) {
  auto game = std::make_unique<app::Game>(HeadlessOptions(profile));
  if (!game->Init()) {
    state.SkipWithError("the game did not start");
    return nullptr;
  }
  if (BootToMap(*game, 0) < 0) {
    state.SkipWithError("the map did not load");
    return nullptr;
  }
  return game;
}

}  // namespace benchmap
