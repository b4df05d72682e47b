#pragma once
// Application: whether the game has the focus and whether it is paused, as events that game code
// listens to (a joystick lets go, a timer recounts). Pauses are the world's (World::Pause, which
// the window calls on minimise or focus loss); focus comes from the window's events.
#include "engine/core/Event.h"
#include "engine/core/World.h"

union SDL_Event;

namespace engine {

class Application final : public System {
 public:
  explicit Application(World& world);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The world's; made on first use.
  static Application& Of(World& world);

  bool isFocused() const { return focused_; }
  bool isPaused() const { return paused_; }
  // Raises onFocusChanged when the state changes.
  void SetFocused(bool focused);
  // Follows SDL's window focus events; true when `event` was one of them.
  bool HandleEvent(const SDL_Event& event);
  // Raises onPauseChanged when the state changes.
  void OnPause(bool paused) override;

  Event<bool> onFocusChanged;
  Event<bool> onPauseChanged;

 private:
  World& world_;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace engine
