#pragma once
// InputScript: timed input read from JSON lines, one action per line, `t` in game seconds:
//   {"t": 8.0, "joystick": [0.0, 1.0]}   held until the next joystick line; [0, 0] lets go
//   {"t": 9.0, "key": "Space"}           pressed, released on the next frame
//   {"t": 9.5, "keyDown": "S"}  {"t": 9.7, "keyUp": "S"}
//   {"t": 10.0, "tap": [x, y]}           screen pixels from the top left
//   {"t": 10.5, "tapWidget": "PlayGUI/SettingButton"}   a widget by its path under the screen's root
//   {"t": 11.0, "text": "12"}            typed into the focused text box
// Blank lines are skipped. Times may not go backwards.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputAction {
  enum class Kind { Joystick, Key, KeyDown, KeyUp, Tap, TapWidget, Text };
  float t = 0;
  Kind kind = Kind::Key;
  Vector2 vector{0, 0};  // the joystick vector, or the tap point (top-left origin)
  KeyCode key = KeyCode::None;
  std::string widget;
  int line = 0;  // 1-based line of the file it came from
  std::string text{};  // the typed text (UTF-8)
};

class InputScript {
 public:
  InputScript() = default;
  // Null on the first bad line; `error` then names the source and the line number.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr,
                                          std::string_view sourceName = "input");
  static std::optional<InputScript> Load(const std::string& path, std::string* error = nullptr);

  const std::vector<InputAction>& Actions() const { return actions_; }
  const std::string& SourceName() const { return source_; }
  // One action as a line of the format (no newline), as the recorder writes it.
  static std::string FormatLine(const InputAction& action);

 private:
  std::vector<InputAction> actions_;
  std::string source_ = "input";
};

}  // namespace engine
