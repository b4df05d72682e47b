/*
 * Opens an SDL window with an OpenGL core context, turns SDL events into window state and paces
 * the buffer swaps. Create builds the window in stages and returns it only once its context is
 * current; a failed stage returns null. After that, PollEvents feeds HandleEvent, which updates
 * size, focus and close state. Size and pause changes go to the bound world first and then to the
 * listeners, and a call that changes nothing stops before either.
 */
#include "engine/platform/Window.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/X11Window.h"

namespace engine {

namespace {
// Drivers that draw nowhere a player could see.
bool IsInvisibleDriver(const char* d) { return d && (!std::strcmp(d, "offscreen") || !std::strcmp(d, "dummy")); }
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
  std::string driver = o.offscreen ? "offscreen" : o.videoDriver;
  // SDL reads the driver hint only while video starts, so when video is already running its driver
  // stays and the hint is left alone.
  const bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  // Overriding, because the environment's choice otherwise wins over a plain hint.
  if (!driver.empty() && !wasInit) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  // SDL counts these inits: each one that succeeds needs one quit, which the destructor makes. A
  // failed one returns below before any Window exists.
  const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!driver.empty() && !wasInit) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // later windows choose afresh
  if (initialised != 0) {
    Log::Warning(std::string("[Window] No display (") + SDL_GetError() + "): running headless");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->ownsVideo_ = true;  // from here on the destructor undoes the init
  const char* current = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The environment variable counts as asking too: with SDL_VIDEODRIVER=dummy the run gets its
  // hidden window instead of null.
  const bool askedInvisible = o.offscreen || IsInvisibleDriver(driver.c_str()) || IsInvisibleDriver(asked);
  if (IsInvisibleDriver(current) && !askedInvisible) {
    // SDL falls back to drawing nowhere when it finds no display; a player would see nothing.
    Log::Warning(std::string("[Window] No display found (only the '") + current + "' video driver): running headless");
    return nullptr;
  }
  w->offscreen_ = IsInvisibleDriver(current);

  // The attributes must come before SDL_CreateWindow, which chooses the window's pixel format from
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
  // Each side falls back on its own: 0x800 opens as 540x800.
  const int width = o.width > 0 ? o.width : 540, height = o.height > 0 ? o.height : 960;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    Log::Warning(std::string("[Window] No window could be opened (") + SDL_GetError() + "): running headless");
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Log::Warning(std::string("[Window] No OpenGL 3.3 context (") + SDL_GetError() + "): running headless");
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Offscreen surfaces have no vertical blank to wait for: pacing falls to the timer.
  w->vsync_ = o.vsync && !w->offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
  // With no swap interval the swap does not block, which leaves the timer in Present as the only
  // wait.
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  w->pacing_ = o.framePacing;
  SDL_DisplayMode mode;
  // When the mode cannot be read or its rate is 0 (unspecified), the member's default of 60 stays.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w->window_), &mode) == 0 && mode.refresh_rate > 0)
    w->refreshRate_ = mode.refresh_rate;
  w->focused_ = true;
  w->RefreshSize();
  Log::Info("[Window] " + std::to_string(w->width_) + "x" + std::to_string(w->height_) + " on '" + current + "'" +
            (w->vsync_ ? ", vsync" : "") + " at " + std::to_string(w->refreshRate_) + " Hz");
  return w;
}

// Undoes Create in reverse, the context before its window and video last. The checks matter
// because Create also drops half-built windows through here.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* Window::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

// The world is borrowed, not owned: pass null before it is destroyed if the window lives on. The
// present size and flags are pushed at once, since later pushes happen only on a change.
void Window::BindWorld(World* world) {
  world_ = world;
  if (!world_) return;
  world_->screen.Resize(width_, height_);
  world_->screen.fullscreen = fullscreen_;
  if (refreshRate_ > 0) world_->screen.targetFrameRate = refreshRate_;
}

// Asks the X server first, then SDL's drawable size, then the plain window size if the result is
// still not positive. The early return makes it cheap to call every frame, and the members are set
// before the event so that listeners reading Width() get the new size.
void Window::RefreshSize() {
  int w = 0, h = 0;
  if (!x11::WindowSize(window_, w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  if (world_) world_->screen.Resize(w, h);
  resized.Invoke(w, h);
}

void Window::UpdatePause() {
  // Either cause is enough. Losing focus and then being minimised pauses once; restoring the
  // window without focus keeps it paused until focus returns.
  const bool paused = !focused_ || minimized_;
  if (paused == paused_) return;
  paused_ = paused;
  if (world_) world_->Pause(paused);
  pauseChanged.Invoke(paused);
}

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // The windowed place and size must be saved before anything moves, as both ways back restore
  // from them. A failure below returns with fullscreen_ unchanged, so the next toggle tries again.
  if (on) {
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  }
  if (on && x11::LacksWindowManager(window_)) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) {
      Log::Warning(std::string("[Window] Fullscreen could not be entered: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    // Remembers how fullscreen was entered, so that leaving takes the same route even if a window
    // manager has started since.
    coveringDisplay_ = true;
  } else if (!on && coveringDisplay_) {
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    coveringDisplay_ = false;
  } else {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Log::Warning(std::string("[Window] Fullscreen could not be ") + (on ? "entered" : "left") + ": " + SDL_GetError());
      return;
    }
    // SDL may keep the fullscreen size as the window's after leaving: say the windowed one again.
    if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  }
  fullscreen_ = on;
  if (world_) world_->screen.fullscreen = on;
  RefreshSize();
  // Starts the re-reading in PollEvents over: 90 frames are about 1.5 s at 60 Hz.
  settleFrames_ = kSettleFrames;
}

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // The flag is never cleared here and the window stays open; acting on it is the app's part.
      // SDL may send both a window close and a quit for one click on the last window, so listeners
      // must bear being called twice.
      closeRequested_ = true;
      closeRequested.Invoke();
      break;
    case SDL_KEYDOWN:
      // A held F11 would otherwise flip fullscreen on and off with each key repeat.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
      else if (e.key.keysym.sym == SDLK_ESCAPE) escapePressed.Invoke();
      break;
    case SDL_WINDOWEVENT:
      // Events of other SDL windows must not resize or pause this one.
      if (e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          RefreshSize();
          settleFrames_ = kSettleFrames;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          closeRequested.Invoke();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& callback) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Handled before the callback, so that the callback sees the window's state with this event
    // already applied.
    HandleEvent(e);
    if (callback) callback(e);
  }
  // Counts down once per call, not per event, so it measures frames only if PollEvents runs once a
  // frame.
  if (settleFrames_ > 0) {
    --settleFrames_;
    RefreshSize();
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  if (!pacing_ || refreshRate_ <= 0) return;
  using clock = std::chrono::steady_clock;
  // In whole nanoseconds: 60 Hz gives 16,666,666.
  const auto period = std::chrono::nanoseconds(1'000'000'000LL / refreshRate_);
  const auto now = clock::now();
  if (vsync_) {
    // Trust the swap to wait for the display, unless frames keep coming much faster than it
    // refreshes (vsync refused by the driver or the compositor): then the timer takes over.
    fastFrames_ = now - lastPresent_ < period * 3 / 4 ? fastFrames_ + 1 : 0;
    lastPresent_ = now;
    // Thirty fast frames in a row are needed, and one slower frame resets the count. At 60 Hz a
    // frame under 12.5 ms is fast.
    if (fastFrames_ < 30) return;
    vsync_ = false;
    Log::Info("[Window] Vsync does not hold the frame rate: pacing by timer");
  }
  // A wait of half a millisecond or less is skipped, as a sleep could easily overshoot it.
  if (nextFrame_ > now + std::chrono::microseconds(500)) std::this_thread::sleep_until(nextFrame_);
  // Read again after the sleep. With a 16.7 ms period and a frame due at 100 ms, waking at 101
  // keeps the schedule (next 116.7), while arriving at 120 restarts it (next 136.7).
  const auto after = clock::now();
  // A frame that ran long starts a fresh schedule instead of rushing to catch up.
  nextFrame_ = (nextFrame_ + period < after) ? after + period : nextFrame_ + period;
}

}  // namespace engine
