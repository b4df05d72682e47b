/*
 * Asks the X server directly about an SDL window. Both queries first get the native display and
 * window through Native, and answer false when there are none; builds without X11 get stubs that
 * answer the same, so callers need no conditions of their own.
 */
#include "engine/platform/X11Window.h"

#if AQUARIUM_HAVE_X11
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::x11 {

#if AQUARIUM_HAVE_X11
namespace {

bool Native(SDL_Window* window, Display*& display, ::Window& xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  // SDL checks this version to learn the struct's layout, and the query fails unless it is filled
  // in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr && xwindow != 0;
}

}  // namespace

bool WindowSize(SDL_Window* window, int& width, int& height) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!Native(window, display, xwindow)) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  // The caller's width and height are written only after this check, so a failure leaves them
  // untouched.
  if (!XGetGeometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth) || w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool LacksWindowManager(SDL_Window* window) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!Native(window, display, xwindow)) return false;
  // An EWMH window manager names its check window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // True means look up without creating: None says that no client of this server has ever used the
  // name.
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  // A missing property still returns Success, with type None, so the type and count must be
  // checked too.
  const bool managed = status == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return !managed;
}
#else
bool WindowSize(SDL_Window*, int&, int&) { return false; }
bool LacksWindowManager(SDL_Window*) { return false; }
#endif

}  // namespace engine::x11
