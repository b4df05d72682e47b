#pragma once
// InputRecorder: writes the input of a run as input-script lines, so that --input replays it.
// Keys become keyDown/keyUp lines; a press and release of a pointer that stayed put becomes a
// tap at the press; the joystick becomes a joystick line whenever it changes. Drags have no line
// of their own: a drag on the on-screen joystick is replayed through its joystick lines.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

class InputRecorder {
 public:
  InputRecorder() = default;  // keeps the lines in memory
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  // Writes to a file from now on; false (with the reason) if it cannot be made.
  bool Open(const std::string& path, std::string* error = nullptr);

  // Times are game seconds; points are screen pixels from the bottom left, as Input keeps them.
  void KeyDown(float t, KeyCode key) { Add({t, InputAction::Kind::KeyDown, {}, key, {}, 0}); }
  void KeyUp(float t, KeyCode key) { Add({t, InputAction::Kind::KeyUp, {}, key, {}, 0}); }
  void PointerDown(float t, int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(float t, int pointerId, Vector2 position);
  void Joystick(float t, Vector2 v);
  void Text(float t, std::string text) {
    InputAction a{t, InputAction::Kind::Text, {}, KeyCode::None, {}, 0};
    a.text = std::move(text);
    Add(std::move(a));
  }
  void SetScreenHeight(float h) { screenHeight_ = h; }

  // Writes what is settled; lines wait while a press might still become a tap before them.
  void Flush();
  // Every line written or waiting, in order (the whole recording when kept in memory).
  std::vector<std::string> Lines() const;

  static constexpr float kTapSlop = 10;     // pixels a tap may wander
  static constexpr float kJoystickStep = 0.01f;  // smaller changes are not worth a line

 private:
  struct Press {
    float t;
    Vector2 start;
    bool moved = false;
  };
  void Add(InputAction a);
  std::vector<InputAction> pending_;
  std::vector<std::string> written_;
  std::map<int, Press> presses_;
  std::ofstream file_;
  Vector2 joystick_{0, 0};
  float screenHeight_ = 0;
};

}  // namespace engine
