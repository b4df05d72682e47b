#pragma once
// Game: one run of the game on a World — the engine services in their order, the boot, the main
// loop with its fixed step, and a clean quit that saves. Main, the tests and the benchmarks all
// drive the game through it.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/prefs/ProfileLock.h"

namespace engine {
class GameDisplay;
}

namespace app {

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Creates the services and loads the first scene. False (with a log line) when the game
  // cannot start.
  bool Init();
  // Runs until quit; returns the process exit code.
  int Run();
  // One frame of `realDelta` seconds (headless runs pass the fixed step).
  void Step(float realDelta);
  // Saves and shuts the services down; safe to call twice.
  void Shutdown();
  void RequestQuit() { quitRequested_ = true; }
  // Writes the requested screenshot once its game time has come; true once written.
  bool TakeScreenshotIfDue();

  engine::World& world() { return *world_; }
  engine::GameDisplay* display() { return display_.get(); }
  // Esc, as desktop games take it: closes the debug console, else the top popup, and quits
  // (saving, as every quit does) only from the play screen.
  void HandleEscape();
  bool QuitRequested() const { return quitRequested_; }
  const Options& options() const { return options_; }
  const FrameStats& stats() const { return stats_; }
  static constexpr float kHeadlessStep = 1.0f / 60.0f;
  static constexpr const char* kFirstScene = "Boot";  // the scene the build starts in

 private:
  struct Services;
  Options options_;
  engine::ProfileLock profileLock_;  // first in, last out: held until the world has saved
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<engine::GameDisplay> display_;
  engine::SubscriptionSet windowSubscriptions_;
  bool screenshotTaken_ = false;
  FrameStats stats_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  int exitCode_ = 0;
};

// Set by SIGINT/SIGTERM; the loop then quits cleanly and saves.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace app
