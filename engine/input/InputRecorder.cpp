/*
 * Turns live input events into script lines kept in time order. Events gather in pending_, and
 * each addition ends in a Flush that sorts them and moves the settled ones to written_ and to the
 * file, if one is open. A pointer press waits in presses_ until its release decides whether it was
 * a tap, and meanwhile holds back everything dated at or after its start.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cmath>

namespace engine {

InputRecorder::~InputRecorder() {
  // Held presses can no longer become taps. Dropping them first lifts the horizon, so that Flush
  // writes all that still waits.
  presses_.clear();
  Flush();
}

bool InputRecorder::Open(const std::string& path, std::string* error) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    if (error) *error = path + ": cannot write the input recording";
    return false;
  }
  return true;
}

void InputRecorder::Add(InputAction a) {
  pending_.push_back(std::move(a));
  Flush();
}

void InputRecorder::PointerDown(float t, int id, Vector2 p) { presses_[id] = {t, p, false}; }

void InputRecorder::PointerMove(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it != presses_.end() && glm::length(p - it->second.start) > kTapSlop) it->second.moved = true;
}

void InputRecorder::PointerUp(float t, int id, Vector2 p) {
  (void)t;
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);
  // The release point is tested too, as no move event need have reported it; `moved` catches a
  // drag that came back to its start.
  if (!press.moved && glm::length(p - press.start) <= kTapSlop) {
    InputAction a;
    a.t = press.t;
    a.kind = InputAction::Kind::Tap;
    a.vector = {press.start.x, screenHeight_ - press.start.y};  // the script counts from the top
    pending_.push_back(a);
  }
  Flush();
}

void InputRecorder::Joystick(float t, Vector2 v) {
  // Letting go is recorded however small the change: after 0.008, a plain 0.01 step test would
  // drop the return to 0 and the replay would keep pushing.
  const bool letGo = v == Vector2(0, 0) && joystick_ != Vector2(0, 0);
  if (!letGo && std::abs(v.x - joystick_.x) < kJoystickStep && std::abs(v.y - joystick_.y) < kJoystickStep) return;
  joystick_ = v;
  Add({t, InputAction::Kind::Joystick, v, KeyCode::None, {}, 0});
}

void InputRecorder::Flush() {
  // A press still held may yet become a tap dated at its start: keep later lines back till then.
  float horizon = INFINITY;
  for (auto& [id, press] : presses_) horizon = std::min(horizon, press.t);
  std::stable_sort(pending_.begin(), pending_.end(), [](const InputAction& a, const InputAction& b) { return a.t < b.t; });
  size_t n = 0;
  // With a press held since 2.0, a key at 2.5 waits; a release at 2.6 adds a tap at 2.0, which
  // then sorts before the key.
  while (n < pending_.size() && pending_[n].t < horizon) {
    written_.push_back(InputScript::FormatLine(pending_[n]));
    if (file_.is_open()) file_ << written_.back() << '\n';
    ++n;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(n));
  if (file_.is_open()) file_.flush();
}

std::vector<std::string> InputRecorder::Lines() const {
  std::vector<std::string> out = written_;
  std::vector<InputAction> rest = pending_;
  std::stable_sort(rest.begin(), rest.end(), [](const InputAction& a, const InputAction& b) { return a.t < b.t; });
  for (const InputAction& a : rest) out.push_back(InputScript::FormatLine(a));
  return out;
}

}  // namespace engine
