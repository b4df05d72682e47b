#pragma once
// An offscreen window with its GL renderer, for tests that draw.
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace engine::testing {

struct OffscreenGl {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;

  OffscreenGl(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    o.framePacing = false;
    window = Window::Create(o);
    if (window) renderer = GlRenderer::Create();
  }
  bool Ok() const { return window && renderer; }
};

// Pixel of an image as 0..255 channels.
struct Rgb {
  int r, g, b;
};
inline Rgb At(const Image& img, int x, int y) {
  const uint8_t* p = img.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

}  // namespace engine::testing
