#include "engine/platform/Display.h"

#include <SDL.h>

namespace engine {

int DisplayRefreshRate(int displayIndex) {
  constexpr int kUnknown = 60;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kUnknown;  // the window owns video; never start it here
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(displayIndex, &mode) != 0 || mode.refresh_rate <= 0) return kUnknown;
  return mode.refresh_rate;
}

}  // namespace engine
