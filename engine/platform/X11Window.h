#pragma once
// X11Window: what the X server itself says of an SDL window, for where SDL's own record can be
// wrong. With no window manager, a fullscreen request changes nothing on the screen, yet SDL
// records the display's size. Every call answers false for a window that is not an X11 one, and
// in builds without X11.
#include <SDL2/SDL.h>

namespace engine::x11 {

// The window's size in pixels as the server has it.
bool WindowSize(SDL_Window* window, int& width, int& height);
// True when nothing manages windows on the window's display (no EWMH window manager).
bool LacksWindowManager(SDL_Window* window);

}  // namespace engine::x11
