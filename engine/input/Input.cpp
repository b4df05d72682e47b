/*
 * Turns SDL events and timed script lines into input state that holds still for a whole frame.
 * Both sources only append to one queue (the scripted joystick aside). At frame start the last
 * frame's edges are cleared, due script lines are queued, the queue is applied in order until an
 * entry has to wait, and the touch list is built from the result. The static queries then read
 * that state from the current world's instance, and give neutral values when there is none.
 * Positions are in pixels with y growing upwards.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"

namespace engine {

namespace {
// With a frame time of 0.99995, a line written for 1.0 already runs, since 1.0 <= 1.00005.
constexpr float kScriptSlack = 1e-4f;  // script times are written rounded; a frame is far longer
// Touches() returns a reference, so it needs an empty list that outlives the call when no Input
// exists.
const std::vector<Touch> kNoTouches;

// Gives the index used by the three-element button arrays; -1 marks extra buttons, which
// HandleEvent drops.
int SdlMouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

Input::Input(World& world) : world_(world) { world_.AddSystem(this); }

// The world does not own its systems, so the pointer must be taken out before this object goes.
Input::~Input() { world_.RemoveSystem(this); }

// Creates the Input on first use. Emplace makes the world its owner and registers it as the
// service that Live() looks up.
Input& Input::Of(World& world) {
  if (auto* in = world.GetService<Input>()) return *in;
  return world.Emplace<Input>(world);
}

// Unlike Of, this never creates an Input, so a query has no side effect on a world without one.
Input* Input::Live() {
  World* w = World::Current();
  return w ? w->GetService<Input>() : nullptr;
}

// --- feeding ---

void Input::QueueKey(KeyCode key, bool down) {
  // Applied as a press, None would sit in held_ and make AnyKey true.
  if (key == KeyCode::None) return;
  Queued q{Queued::Kind::Key};
  q.key = key;
  q.down = down;
  queue_.push_back(q);
}

void Input::QueuePointer(int pointerId, Vector2 position, PointerAction action) {
  Queued q{Queued::Kind::Pointer};
  q.pointer = pointerId;
  q.position = position;
  q.action = action;
  queue_.push_back(q);
}

void Input::QueueScroll(Vector2 delta) {
  Queued q{Queued::Kind::Scroll};
  q.position = delta;
  queue_.push_back(q);
}

void Input::QueueText(std::string_view text) {
  Queued q{Queued::Kind::Text};
  q.text = std::string(text);
  queue_.push_back(std::move(q));
}

// Maps SDL's finger id to the lowest free id from 1 up, as 0 is the mouse: with 1 and 3 in use, a
// new finger gets 2. Only a finger-down may create an entry; for others an unknown finger gives
// -1.
int Input::FingerSlot(int64_t sdlFinger, bool create) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, slot] : fingers_) taken |= slot == id;
    if (!taken) break;
  }
  fingers_[sdlFinger] = id;
  return id;
}

void Input::HandleEvent(const SDL_Event& e) {
  // SDL counts y from the top, so it is flipped here: at height 720, y = 100 becomes 620.
  const float h = static_cast<float>(world_.screen.height);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key gives a single press edge.
      if (!e.key.repeat) QueueKey(KeyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
      mousePresent_ = true;
      QueuePointer(0, {static_cast<float>(e.motion.x), h - e.motion.y}, PointerAction::Move);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int b = SdlMouseButton(e.button.button);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The left button travels as pointer 0, which lets mouse and fingers share one path; right
      // and middle have no position and go as Button entries.
      if (b == 0) {
        QueuePointer(0, {static_cast<float>(e.button.x), h - e.button.y}, down ? PointerAction::Down : PointerAction::Up);
      } else if (b > 0) {
        Queued q{Queued::Kind::Button};
        q.pointer = b;
        q.down = down;
        queue_.push_back(q);
      }
      break;
    }
    case SDL_TEXTINPUT:
      QueueText(e.text.text);
      break;
    case SDL_MOUSEWHEEL:
      QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      // Motion or release of a finger whose press was not seen is ignored.
      if (id < 0) break;
      // Finger coordinates are fractions of the window: y = 0.25 at height 720 becomes 540.
      const Vector2 p{e.tfinger.x * world_.screen.width, (1.0f - e.tfinger.y) * h};
      QueuePointer(id, p,
                   e.type == SDL_FINGERDOWN ? PointerAction::Down
                   : e.type == SDL_FINGERUP ? PointerAction::Up
                                            : PointerAction::Move);
      // The id is free as soon as the release is queued. A new finger may reuse it at once,
      // because its press lies behind that release in the queue.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_WINDOWEVENT:
      // Key-up events go elsewhere once focus is lost, so without this a held key would stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

// Queues a release for whatever is held now instead of clearing the state, so the game sees normal
// up edges. They take effect at the next frame start, not during this call.
void Input::ReleaseAll() {
  for (int k : held_) QueueKey(static_cast<KeyCode>(k), false);
  for (auto& [id, p] : pointers_)
    if (p.held) QueuePointer(id, p.position, PointerAction::Up);
  for (int b = 1; b < 3; ++b)
    if (mouseHeld_[b]) {
      Queued q{Queued::Kind::Button};
      q.pointer = b;
      queue_.push_back(q);
    }
}

void Input::OnPause(bool paused) {
  if (paused) ReleaseAll();
}

// Script times are compared with world time, not counted from this call: a script set at time 5
// queues all its leading lines up to 5 on the next frame.
void Input::SetScript(InputScript script) {
  script_ = std::move(script);
  scriptNext_ = 0;
}

void Input::ReportJoystick(Vector2 v) {
  // This only records the value; ScriptedJoystick() is not changed by it.
  if (recorder_) recorder_->Joystick(world_.time.time, v);
}

// --- the frame ---

void Input::NewFrame() {
  down_.clear();
  up_.clear();
  scroll_ = {0, 0};
  text_.clear();
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    Pointer& p = it->second;
    // The primary finger stays set through the frame of its release so that GetMouseButtonUp(0)
    // can see it. This must come before the erase below.
    if (p.ended && it->first == primaryFinger_) primaryFinger_ = -1;
    if (it->first == 0) {
      p = Pointer{p.position, {0, 0}, p.held};  // the mouse keeps its place between presses
      // A lifted finger is kept for one frame, in which it reads as Ended, and removed here.
      ++it;
    } else if (!p.held) {
      it = pointers_.erase(it);
    } else {
      p.began = false;
      p.delta = {0, 0};
      ++it;
    }
  }
}

// Returns false when the entry must wait for a later frame, and true when it is done with,
// including when it changes nothing. The recorder is told only of changes that took effect, at the
// frame's time.
bool Input::Apply(const Queued& q) {
  const float t = world_.time.time;
  switch (q.kind) {
    case Queued::Kind::Key: {
      const int k = static_cast<int>(q.key);
      // Down, up and down again within one frame spread over three frames, so no edge is lost to
      // code that polls once per frame. This comes before the no-change test, which would
      // otherwise be judged against a half-played sequence.
      if (down_.count(k) || up_.count(k)) return false;  // one change per key and frame
      if (q.down == (held_.count(k) > 0)) return true;
      if (q.down) {
        held_.insert(k);
        down_.insert(k);
        if (recorder_) recorder_->KeyDown(t, q.key);
      } else {
        held_.erase(k);
        up_.insert(k);
        if (recorder_) recorder_->KeyUp(t, q.key);
      }
      return true;
    }
    case Queued::Kind::Scroll:
      scroll_ += q.position;
      return true;
    case Queued::Kind::Text:
      text_ += q.text;
      if (recorder_) recorder_->Text(t, q.text);
      return true;
    case Queued::Kind::Button: {
      const int b = q.pointer;
      // Same rule as for keys: a quick click shows its press on one frame and its release on the
      // next.
      if (mouseDown_[b] || mouseUp_[b]) return false;
      if (mouseHeld_[b] == q.down) return true;
      mouseHeld_[b] = q.down;
      (q.down ? mouseDown_ : mouseUp_)[b] = true;
      return true;
    }
    case Queued::Kind::Pointer: {
      Pointer& p = pointers_[q.pointer];
      switch (q.action) {
        case PointerAction::Down:
          if (p.held) return true;
          if (p.ended) return false;  // released this frame: press again on the next
          p.held = true;
          p.began = true;
          p.delta = {0, 0};
          p.position = q.position;
          // The first finger down acts as the mouse unless the left button is held. The role is
          // given only on a press, so when that finger lifts, a second one still down does not
          // inherit it.
          if (q.pointer > 0 && primaryFinger_ < 0 && !pointers_[0].held) primaryFinger_ = q.pointer;
          if (recorder_) recorder_->PointerDown(t, q.pointer, q.position);
          break;
        case PointerAction::Move:
          if (p.held) {
            // Deltas add up, so several moves in a frame give the whole distance: 10 to 14 to 20
            // gives 10. A hovering mouse changes position but gathers no delta.
            p.delta += q.position - p.position;
            if (recorder_) recorder_->PointerMove(q.pointer, q.position);
          }
          p.position = q.position;
          break;
        case PointerAction::Up:
          if (!p.held) return true;
          if (p.began) return false;  // pressed this frame: let go on the next
          p.delta += q.position - p.position;
          p.position = q.position;
          p.held = false;
          p.ended = true;
          if (recorder_) recorder_->PointerUp(t, q.pointer, q.position);
          break;
      }
      // Further fingers do not move the mouse position.
      if (q.pointer == 0 || q.pointer == primaryFinger_) mousePosition_ = p.position;
      return true;
    }
  }
  return true;
}

void Input::ApplyQueue() {
  const int64_t frame = world_.time.frameCount;
  while (!queue_.empty()) {
    const Queued& q = queue_.front();
    // One waiting entry holds back everything behind it, even for other keys or pointers. Skipping
    // ahead could, for example, deliver text before the key press that preceded it.
    if (q.notBeforeFrame > frame || !Apply(q)) break;  // keep the order: the rest waits too
    queue_.pop_front();
  }
}

// Queues a press and its release one frame apart. From a script line on frame 10, the press can
// apply on frame 10 and the release no sooner than 11.
void Input::Tap(Vector2 position) {
  const int64_t frame = world_.time.frameCount;
  Queued down{Queued::Kind::Pointer};
  down.pointer = 0;
  down.position = position;
  down.action = PointerAction::Down;
  down.notBeforeFrame = frame;
  Queued up = down;
  up.action = PointerAction::Up;
  up.notBeforeFrame = frame + 1;
  queue_.push_back(down);
  queue_.push_back(up);
}

// Must run before ApplyQueue so that due lines can act in the same frame. After a long frame
// several lines may be due; they are queued in script order.
void Input::ApplyDueScriptLines() {
  const auto& actions = script_.Actions();
  const int64_t frame = world_.time.frameCount;
  const float h = static_cast<float>(world_.screen.height);
  while (scriptNext_ < actions.size() && actions[scriptNext_].t <= world_.time.time + kScriptSlack) {
    // The index moves on before the line runs, so a line that fails is not tried again.
    const InputAction& a = actions[scriptNext_++];
    switch (a.kind) {
      case InputAction::Kind::Text:
        QueueText(a.text);
        break;
      case InputAction::Kind::Joystick:
        // Set directly, past the queue, so it applies even while the queue waits, and it stays
        // until another joystick line changes it.
        scriptedJoystick_ = a.vector;
        if (recorder_) recorder_->Joystick(world_.time.time, a.vector);
        break;
      case InputAction::Kind::Key: {
        Queued down{Queued::Kind::Key};
        down.key = a.key;
        down.down = true;
        down.notBeforeFrame = frame;
        Queued up = down;
        up.down = false;
        up.notBeforeFrame = frame + 1;
        queue_.push_back(down);
        queue_.push_back(up);
        break;
      }
      case InputAction::Kind::KeyDown:
      case InputAction::Kind::KeyUp: {
        Queued q{Queued::Kind::Key};
        q.key = a.key;
        q.down = a.kind == InputAction::Kind::KeyDown;
        q.notBeforeFrame = frame;
        queue_.push_back(q);
        break;
      }
      case InputAction::Kind::Tap:
        // Scripted taps give y from the top, like SDL events, and are flipped the same way.
        Tap({a.vector.x, h - a.vector.y});
        break;
      case InputAction::Kind::TapWidget: {
        Rect r;
        if (!locator_ || !locator_(a.widget, r)) {
          Log::Error("[Input] " + script_.SourceName() + ":" + std::to_string(a.line) + ": no widget '" + a.widget +
                     "' on screen to tap");
          break;
        }
        // The locator's rectangle is used without a flip, so it must already be in y-up pixels.
        Tap(r.Center());
        break;
      }
    }
  }
}

// The mouse appears here too, as finger 0, while its left button is held and on the frame of
// release.
void Input::BuildTouches() {
  touches_.clear();
  for (auto& [id, p] : pointers_) {
    if (!p.held && !p.ended) continue;
    Touch t;
    t.fingerId = id;
    t.position = p.position;
    t.deltaPosition = p.delta;
    // Began comes first, so a finger that lands and moves in one frame reads as Began, with its
    // delta. Began and Ended never meet, since Apply holds back a release in the frame of its
    // press.
    t.phase = p.began                      ? TouchPhase::Began
              : p.ended                    ? TouchPhase::Ended
              : (p.delta != Vector2(0, 0)) ? TouchPhase::Moved
                                           : TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

void Input::OnFrameStart() {
  NewFrame();
  // The recorder learns the current height before it receives any of this frame's events.
  if (recorder_) recorder_->SetScreenHeight(static_cast<float>(world_.screen.height));
  ApplyDueScriptLines();
  ApplyQueue();
  BuildTouches();
}

// --- queries ---

void Input::WarnOnce(std::string_view what, std::string_view name) {
  Input* in = Live();
  if (!in) return;
  std::string key = std::string(what) + " '" + std::string(name) + "'";
  if (in->warned_.count(key)) return;
  Log::Warning("[Input] Unknown " + key + ": it never reads as pressed");
  in->warned_.insert(std::move(key));
}

KeyCode Input::Named(std::string_view name) {
  const KeyCode k = KeyCodeFromName(name);
  if (k == KeyCode::None) WarnOnce("key", name);
  return k;
}

bool Input::GetKey(KeyCode key) {
  const Input* in = Live();
  return in && in->held_.count(static_cast<int>(key));
}
bool Input::GetKeyDown(KeyCode key) {
  const Input* in = Live();
  return in && in->down_.count(static_cast<int>(key));
}
bool Input::GetKeyUp(KeyCode key) {
  const Input* in = Live();
  return in && in->up_.count(static_cast<int>(key));
}
bool Input::AnyKey() {
  const Input* in = Live();
  return in && !in->held_.empty();
}
bool Input::AnyKeyDown() {
  const Input* in = Live();
  return in && !in->down_.empty();
}

// Opposite keys cancel: D and A together give 0. Two keys for the same direction still count as 1.
float Input::GetAxisRaw(std::string_view axis) {
  auto held = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
  if (axis == "Horizontal")
    return (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
  if (axis == "Vertical")
    return (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
  WarnOnce("axis", axis);
  return 0;
}

// Scales diagonals to length 1: W and D give about (0.707, 0.707), not (1, 1). With no keys the
// zero vector is returned as it is, avoiding a division by zero.
Vector2 Input::KeyboardVector() {
  const Vector2 v{GetAxisRaw("Horizontal"), GetAxisRaw("Vertical")};
  const float len = glm::length(v);
  return len > 0 ? v / len : v;
}

// Differs from GetAxisRaw only in this scaling, so one axis depends on the keys of the other;
// there is no smoothing over time.
float Input::GetAxis(std::string_view axis) {
  if (axis == "Horizontal") return KeyboardVector().x;
  if (axis == "Vertical") return KeyboardVector().y;
  WarnOnce("axis", axis);
  return 0;
}

Vector2 Input::MousePosition() {
  const Input* in = Live();
  return in ? in->mousePosition_ : Vector2{0, 0};
}

bool Input::GetMouseButton(int button) {
  const Input* in = Live();
  if (!in || button < 0 || button > 2) return false;
  if (button > 0) return in->mouseHeld_[button];
  // Button 0 is the mouse or the primary finger, so code written for the mouse also works by
  // touch. With no primary finger the id is -1, which matches no pointer.
  for (auto& [id, p] : in->pointers_)
    if ((id == 0 || id == in->primaryFinger_) && p.held) return true;
  return false;
}
bool Input::GetMouseButtonDown(int button) {
  const Input* in = Live();
  if (!in || button < 0 || button > 2) return false;
  if (button > 0) return in->mouseDown_[button];
  for (auto& [id, p] : in->pointers_)
    if ((id == 0 || id == in->primaryFinger_) && p.began) return true;
  return false;
}
bool Input::GetMouseButtonUp(int button) {
  const Input* in = Live();
  if (!in || button < 0 || button > 2) return false;
  if (button > 0) return in->mouseUp_[button];
  for (auto& [id, p] : in->pointers_)
    if ((id == 0 || id == in->primaryFinger_) && p.ended) return true;
  return false;
}

Vector2 Input::MouseScrollDelta() {
  const Input* in = Live();
  return in ? in->scroll_ : Vector2{0, 0};
}
const std::string& Input::InputString() {
  static const std::string kNone;
  const Input* in = Live();
  return in ? in->text_ : kNone;
}
bool Input::MousePresent() {
  const Input* in = Live();
  return in && in->mousePresent_;
}
int Input::TouchCount() { return static_cast<int>(Touches().size()); }
// An index out of range gives a default Touch instead of reading past the list.
Touch Input::GetTouch(int index) {
  const auto& t = Touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
// The list is rebuilt at each frame start, so callers must not keep the reference's contents
// across frames.
const std::vector<Touch>& Input::Touches() {
  const Input* in = Live();
  return in ? in->touches_ : kNoTouches;
}
Vector2 Input::ScriptedJoystick() {
  const Input* in = Live();
  return in ? in->scriptedJoystick_ : Vector2{0, 0};
}

}  // namespace engine
