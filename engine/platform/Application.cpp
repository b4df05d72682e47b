/*
 * Tracks whether the application is focused and paused, and tells listeners when either changes.
 * It registers itself with the world as a system and a service; window events reach the focus
 * state through HandleEvent.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

namespace engine {

Application::Application(World& world) : world_(world) {
  world_.AddSystem(this);
  world_.SetService<Application>(this);
}

Application::~Application() {
  world_.RemoveSystem(this);
  // Another instance may have taken over the service since; that one stays registered.
  if (world_.GetService<Application>() == this) world_.SetService<Application>(nullptr);
}

Application& Application::Of(World& world) {
  if (Application* a = world.GetService<Application>()) return *a;
  return world.Emplace<Application>(world);
}

void Application::SetFocused(bool focused) {
  if (focused == focused_) return;
  // Stored before the call, so a listener that reads the state sees the new value.
  focused_ = focused;
  onFocusChanged(focused);
}

void Application::OnPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  onPauseChanged(paused);
}

bool Application::HandleEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); return true;
    default: return false;
  }
}

}  // namespace engine
