/*
 * Returns the wall clock until StartAt pins a local date, after which Now adds the game time
 * elapsed since that call to it.
 */
#include "game/daily/GameClock.h"

GameClock& GameClock::Of(engine::World& world) {
  if (auto* c = world.GetService<GameClock>()) return *c;
  return world.Emplace<GameClock>(world);
}

void GameClock::StartAt(const DateTime& local) {
  start_ = DateTime(local.Ticks(), DateTimeKind::Local);
  startGameTime_ = world_.time.time;
}

DateTime GameClock::Now() const {
  if (!start_) return DateTime::Now();
  return start_->AddSeconds(static_cast<double>(world_.time.time) - startGameTime_);
}
