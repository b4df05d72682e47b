#pragma once
// KeyCode: keyboard keys by the names game code and input scripts use ("Space", "S", "LeftArrow").
#include <string_view>

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  Insert, Home, End, PageUp, PageDown,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
  Minus = 45, Equals = 61, Comma = 44, Period = 46, Slash = 47, BackQuote = 96,
};

// Case-insensitive; also accepts "0".."9", "Enter", "Up", "Down", "Left", "Right". None if unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The canonical name ("Space", "A", "LeftArrow"); "None" for keys without one.
std::string_view KeyCodeName(KeyCode key);
// From an SDL key symbol (SDL_Keycode); None for keys the game has no name for.
KeyCode KeyCodeFromSdl(int sdlKeycode);

}  // namespace engine
