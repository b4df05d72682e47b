#pragma once
// The real game, headless, on a profile folder of the test's own (removed afterwards).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/Game.h"
#include "tests/support/AnsweredConsent.h"

namespace servicestest {

class GameOnProfile : public ::testing::Test {
 protected:
  static constexpr float kStep = app::Game::kHeadlessStep;

  void SetUp() override {
    char tmpl[] = "/tmp/services-game-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // As if the consent popup had been answered (with no consent) on an earlier launch.
  void AnswerConsentBeforehand() {
    ASSERT_TRUE(testsupport::AnswerConsent(dir));
  }
  // A new run on the profile; `adjust` may change its options first.
  void Launch(const std::function<void(app::Options&)>& adjust = {}) {
    game.reset();
    app::Options o;
    o.headless = true;
    o.profileDir = dir;
    if (adjust) adjust(o);
    game.emplace(o);
    ASSERT_TRUE(game->Init());
  }
  void StepSeconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kStep); ++i) game->Step(kStep);
  }

  std::string dir;
  std::optional<app::Game> game;
};

}  // namespace servicestest
