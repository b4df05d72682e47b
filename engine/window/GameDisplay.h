#pragma once
// GameDisplay: what the game shows itself on — a window with the GL renderer, an offscreen
// surface when only screenshots are wanted, or nothing at all (headless, or no display) — with
// the render system and the debug console wired in the order a frame needs them.
#include <functional>
#include <memory>
#include <string>

#include "engine/debug/DebugConsole.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class GlRenderer;

struct DisplayOptions {
  int width = 540;
  int height = 960;
  std::string title;  // the app names its window
  bool headless = false;    // no window; nothing is drawn unless pixels are wanted
  bool wantPixels = false;  // screenshots: draw offscreen even when headless
  bool debugConsole = true;
};

class GameDisplay {
 public:
  // Never null: without a display or GL it falls back to drawing nothing, and says so.
  static std::unique_ptr<GameDisplay> Create(World& world, const DisplayOptions& options);
  ~GameDisplay();
  GameDisplay(const GameDisplay&) = delete;
  GameDisplay& operator=(const GameDisplay&) = delete;

  Window* window() const { return window_.get(); }
  Renderer& renderer() const { return *renderer_; }
  RenderSystem& renderSystem() const { return *system_; }
  DebugConsole* console() const { return console_.get(); }
  bool IsDrawing() const { return !renderer_->IsNull(); }
  bool IsVisible() const { return window_ && !window_->IsOffscreen(); }

  // The window's own handling, then the console, then `handler` for what the console left.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler = {});
  // After World::Frame: the console goes over the frame; a screenshot may then be taken before
  // Present shows it.
  void DrawConsole();
  bool SaveScreenshot(const std::string& path) { return renderer_->SaveScreenshot(path); }
  void Present();

 private:
  GameDisplay() = default;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> gl_;
  NullRenderer none_;
  Renderer* renderer_ = &none_;
  std::unique_ptr<RenderSystem> system_;
  std::unique_ptr<DebugConsole> console_;
};

}  // namespace engine
