#pragma once
// Input: keyboard, mouse and touch state for one frame, fed by the app's SDL event pump and by
// an input script. The mouse's left button acts as touch 0; fingers are touches 1, 2, ...
// Positions are screen pixels with the origin at the bottom left, as the pointer reads them.
// Events are queued and take effect at the next frame start, so a key pressed between two
// frames is "down" for exactly one frame even if it was released as quickly.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class InputRecorder;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

// Finds a widget for tapWidget lines: its screen rectangle (pixels, origin bottom-left).
using WidgetLocator = std::function<bool(std::string_view path, Rect& screenRect)>;

class Input final : public System {
 public:
  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  // The world's input, made and added to its systems on first use.
  static Input& Of(World& world);

  // --- feeding ---
  void HandleEvent(const SDL_Event& event);
  void QueueKey(KeyCode key, bool down);
  enum class PointerAction { Down, Move, Up };
  void QueuePointer(int pointerId, Vector2 position, PointerAction action);
  void QueueScroll(Vector2 delta);
  // Typed text (UTF-8), as the platform's text input gives it: read by InputString() next frame.
  void QueueText(std::string_view text);
  // Replaces the script; its lines are applied from the next frame on, at their game times.
  void SetScript(InputScript script);
  bool ScriptFinished() const { return scriptNext_ >= script_.Actions().size(); }
  void SetWidgetLocator(WidgetLocator locator) { locator_ = std::move(locator); }
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  // The joystick vector of the script, or of whoever steers in its place (the autopilot).
  void SetScriptedJoystick(Vector2 v) { scriptedJoystick_ = v; }
  // The on-screen joystick's vector this frame, so that a recording can replay it.
  void ReportJoystick(Vector2 v);
  // Lets go of every key and pointer (focus lost, pause).
  void ReleaseAll();

  // --- queries ---
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name ("Space", "s"); a name that is no key reads false and is reported once.
  static bool GetKey(std::string_view name) { return GetKey(Named(name)); }
  static bool GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
  static bool GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }
  static bool AnyKey();
  static bool AnyKeyDown();
  // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows): -1, 0 or 1.
  // Other axis names read 0 and are reported once.
  static float GetAxisRaw(std::string_view axis);
  // The same axes as one vector normalised to length 1, so a diagonal is no faster; no smoothing,
  // so letting go stops at once.
  static float GetAxis(std::string_view axis);
  static Vector2 KeyboardVector();
  static Vector2 MousePosition();
  // 0 left (also the first finger), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MouseScrollDelta();
  // The text typed since the last frame (UTF-8), for a focused text field.
  static const std::string& InputString();
  // True once a real mouse has moved over the window (hover makes sense).
  static bool MousePresent();
  static int TouchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  static Vector2 ScriptedJoystick();

  // --- System ---
  static constexpr int kOrder = -1000;  // before every other system
  int Order() const override { return kOrder; }
  void OnFrameStart() override;
  void OnPause(bool paused) override;

 private:
  // The current world's input for the static queries, or null: a query never makes one.
  static Input* Live();
  struct Queued {
    enum class Kind { Key, Pointer, Button, Scroll, Text } kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    int pointer = 0;  // or the mouse button
    PointerAction action = PointerAction::Move;
    Vector2 position{0, 0};
    int64_t notBeforeFrame = 0;
    std::string text{};
  };
  struct Pointer {
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    bool held = false;
    bool began = false;  // this frame
    bool ended = false;  // this frame
  };
  static KeyCode Named(std::string_view name);
  static void WarnOnce(std::string_view what, std::string_view name);
  void NewFrame();
  void ApplyDueScriptLines();
  void ApplyQueue();
  bool Apply(const Queued& q);  // false: it has to wait for the next frame
  void BuildTouches();
  void Tap(Vector2 position);
  int FingerSlot(int64_t sdlFinger, bool create);

  World& world_;
  std::deque<Queued> queue_;
  std::unordered_set<int> held_, down_, up_;
  std::map<int, Pointer> pointers_;
  std::vector<Touch> touches_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> touch id
  int primaryFinger_ = -1;          // the finger that acts as the left button when the mouse does not
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  Vector2 mousePosition_{0, 0};
  bool mousePresent_ = false;
  Vector2 scroll_{0, 0};
  std::string text_;
  InputScript script_;
  size_t scriptNext_ = 0;
  WidgetLocator locator_;
  InputRecorder* recorder_ = nullptr;
  Vector2 scriptedJoystick_{0, 0};
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
