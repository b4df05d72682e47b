#pragma once
// Window: the game's SDL2 window with its OpenGL 3.3 context — resizable, fullscreen on F11,
// paced to the display's refresh rate — or an offscreen one for headless screenshots. With no
// display at all, Create says so in one line and returns null so that the game runs headless.
#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class World;

struct WindowOptions {
  int width = 540;  // the phone's portrait shape
  int height = 960;
  std::string title;  // the app names its window
  bool offscreen = false;    // draw without showing anything (screenshots, tests, benchmarks)
  bool vsync = true;
  bool framePacing = true;   // Present() sleeps to the refresh rate when vsync does not hold it
  std::string videoDriver;   // SDL's choice when empty (offscreen forces "offscreen")
};

class Window {
 public:
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Keeps the world's screen size, fullscreen flag and pause state in step with the window.
  void BindWorld(World* world);
  // Takes every pending event: the window handles its own (resize, F11, focus, close), then
  // hands each one to `callback` so that input, the debug console and the app see them too.
  void PollEvents(const std::function<void(const SDL_Event&)>& callback = {});
  // The window's own handling of one event (for apps that pump SDL events themselves).
  void HandleEvent(const SDL_Event& e);
  // Shows the frame; then waits out the rest of the frame when vsync is not doing it.
  void Present();

  // Fullscreen on the window's display. Where no window manager would honour the request (a
  // bare X server), the window is moved and sized over the display by hand instead, and put
  // back the same way.
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool IsFullscreen() const { return fullscreen_; }
  bool IsOffscreen() const { return offscreen_; }
  bool HasFocus() const { return focused_; }
  bool IsMinimized() const { return minimized_; }
  bool CloseRequested() const { return closeRequested_; }
  int Width() const { return width_; }   // drawable pixels
  int Height() const { return height_; }
  int RefreshRate() const { return refreshRate_; }
  bool VsyncEnabled() const { return vsync_; }
  SDL_Window* Handle() const { return window_; }
  SDL_GLContext GlContext() const { return context_; }
  const char* VideoDriver() const;

  Event<> escapePressed;       // what Esc means (close a popup, ask to quit) is the app's call
  Event<> closeRequested;      // the window's close button or the system asked to quit
  Event<int, int> resized;     // drawable pixels
  Event<bool> pauseChanged;    // true on focus loss or minimise, false when back

 private:
  Window() = default;
  // The size the window really has (the X server's word where there is one), to the world.
  void RefreshSize();
  void UpdatePause();

  // Frames after a size change during which the size is read again each frame: a window manager
  // may apply a fullscreen change late, after SDL already recorded the size it expected.
  static constexpr int kSettleFrames = 90;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  World* world_ = nullptr;
  int width_ = 0, height_ = 0;
  int refreshRate_ = 60;
  bool vsync_ = false;
  bool pacing_ = true;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool coveringDisplay_ = false;  // fullscreen done by hand, with no window manager
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // before fullscreen
  int settleFrames_ = 0;
  bool focused_ = true;
  bool minimized_ = false;
  bool paused_ = false;
  bool closeRequested_ = false;
  bool ownsVideo_ = false;
  int fastFrames_ = 0;
  std::chrono::steady_clock::time_point nextFrame_{};
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace engine
