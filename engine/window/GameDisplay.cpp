/*
 * Picks a window, an offscreen surface or neither, then a renderer to match, and builds the render
 * system on that choice. Events pass through the window and the console to the caller's handler.
 * Within a frame, DrawConsole comes before Present.
 */
#include "engine/window/GameDisplay.h"

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"

namespace engine {

std::unique_ptr<GameDisplay> GameDisplay::Create(World& world, const DisplayOptions& o) {
  std::unique_ptr<GameDisplay> d(new GameDisplay());
  WindowOptions w;
  w.width = o.width;
  w.height = o.height;
  w.title = o.title;
  if (!o.headless) d->window_ = Window::Create(w);
  if (!d->window_ && o.wantPixels) {
    // Screenshots still need something to draw into.
    w.offscreen = true;
    w.framePacing = false;
    d->window_ = Window::Create(w);
  }
  if (d->window_) {
    d->gl_ = GlRenderer::Create();
    if (d->gl_) d->renderer_ = d->gl_.get();
    else Log::Warning("[Display] No usable OpenGL: drawing nothing");
    d->window_->BindWorld(&world);
  } else {
    // Without a window to bind, the world takes its screen size straight from the options.
    world.screen.Resize(o.width, o.height);
  }
  // renderer_ must be settled by now: the GL one, or still the null renderer it was initialised
  // to.
  d->system_ = std::make_unique<RenderSystem>(world, d->renderer_);
  if (o.debugConsole && d->gl_ && !d->window_->IsOffscreen())
    d->console_ = DebugConsole::Create(d->window_->Handle(), d->window_->GlContext());
  return d;
}

GameDisplay::~GameDisplay() {
  // The console and the renderer hold GL objects of the window's context: they go first.
  console_.reset();
  // The render system was given the renderer's pointer, so it goes before gl_.
  system_.reset();
  gl_.reset();
  window_.reset();
}

void GameDisplay::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  if (!window_) return;
  window_->PollEvents([&](const SDL_Event& e) {
    if (console_ && console_->ProcessEvent(e)) return;
    if (handler) handler(e);
  });
}

void GameDisplay::DrawConsole() {
  if (console_) console_->Draw();
}

void GameDisplay::Present() {
  if (window_ && IsDrawing()) window_->Present();
}

}  // namespace engine
