#pragma once
// GameClock: the local date and time the game's day logic reads. It follows the wall clock unless
// it was started at a chosen local time, after which it runs with the world's game time, so a
// scripted headless run can cross midnight in two minutes of play.
#include <optional>

#include "engine/core/World.h"
#include "game/profile/DateTime.h"

class GameClock {
 public:
  explicit GameClock(engine::World& world) : world_(world) {}
  // The world's clock, made on first use (following the wall clock).
  static GameClock& Of(engine::World& world);

  // From now on the clock reads `local` plus the game time since this call.
  void StartAt(const DateTime& local);
  bool IsStarted() const { return start_.has_value(); }
  // The local date and time.
  DateTime Now() const;

 private:
  engine::World& world_;
  std::optional<DateTime> start_;
  double startGameTime_ = 0;
};
