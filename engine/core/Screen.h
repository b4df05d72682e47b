#pragma once
// Screen: the size of what is drawn (window or offscreen frame), known headless too.
#include "engine/core/Math.h"

namespace engine {

struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  Rect safeArea{0, 0, 540, 960};  // in pixels, origin at the bottom left like the pointer
  bool fullscreen = false;
  int targetFrameRate = 60;

  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace engine
