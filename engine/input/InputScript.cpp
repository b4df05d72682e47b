/*
 * Turns JSON-lines text into a list of timed actions and writes single actions back in the same
 * format. Load reads a whole file and hands it to Parse, which cuts it into lines, has ParseLine
 * check each one and stops at the first problem, so a caller gets a complete script or none.
 * FormatLine goes the other way, and the error messages share its number format through Num.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

// The finite check runs after narrowing to float: 1e39 is a valid JSON number but becomes infinity
// here and is refused. `out` may already be overwritten when this returns false.
bool Vec2(const json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// Reads one line into `a`; returns the problem, or empty when the line is good.
std::string ParseLine(std::string_view text, InputAction& a) {
  // With exceptions switched off, malformed text comes back as a discarded value.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  if (!j.is_object()) return "expected an object like {\"t\": 1.0, \"key\": \"Space\"}";
  auto t = j.find("t");
  if (t == j.end() || !t->is_number()) return "missing the time \"t\" (game seconds)";
  a.t = t->get<float>();
  if (!std::isfinite(a.t) || a.t < 0) return "\"t\" must be a time of 0 or more";
  // Counts each field besides "t", so a line holding both "key" and "tap" reaches 2 and is refused
  // after the loop.
  int actions = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const json& v = it.value();
    if (k == "t") continue;
    ++actions;
    if (k == "joystick") {
      a.kind = InputAction::Kind::Joystick;
      if (!Vec2(v, a.vector)) return "\"joystick\" must be [x, y]";
    } else if (k == "tap") {
      a.kind = InputAction::Kind::Tap;
      if (!Vec2(v, a.vector)) return "\"tap\" must be [x, y] in screen pixels";
    } else if (k == "key" || k == "keyDown" || k == "keyUp") {
      a.kind = k == "key" ? InputAction::Kind::Key : k == "keyDown" ? InputAction::Kind::KeyDown : InputAction::Kind::KeyUp;
      if (!v.is_string()) return "\"" + k + "\" must be a key name";
      // The word "None" is refused too, because it has no entry among the key names.
      a.key = KeyCodeFromName(v.get<std::string>());
      if (a.key == KeyCode::None) return "unknown key \"" + v.get<std::string>() + "\"";
    } else if (k == "tapWidget") {
      a.kind = InputAction::Kind::TapWidget;
      if (!v.is_string() || v.get<std::string>().empty()) return "\"tapWidget\" must be a widget path";
      a.widget = v.get<std::string>();
    } else if (k == "text") {
      a.kind = InputAction::Kind::Text;
      if (!v.is_string() || v.get<std::string>().empty()) return "\"text\" must be the typed text";
      a.text = v.get<std::string>();
    } else {
      return "unknown field \"" + k + "\"";
    }
  }
  if (actions != 1) return actions ? "one action per line" : "no action (joystick, key, keyDown, keyUp, tap, tapWidget or text)";
  return {};
}

// Four decimals, with trailing zeros cut down to one digit after the point: 1.5 prints as "1.5000"
// and becomes "1.5", 2 becomes "2.0". Anything finer than the fourth decimal is lost.
std::string Num(float v) {
  char buf[64];  // the widest float, -3.4e38, is 39 digits before the point
  std::snprintf(buf, sizeof buf, "%.4f", v);
  // Trim to the shortest form that still reads back the same digits.
  std::string s = buf;
  while (s.size() > 3 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error, std::string_view sourceName) {
  InputScript script;
  script.source_ = std::string(sourceName);
  int lineNo = 0;
  // Only a smaller time is refused, so several lines may share one moment and keep their file
  // order.
  float last = 0;
  size_t pos = 0;
  // `<=` gives empty text one pass, which ends at the blank-line break and yields a script without
  // actions.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Counting '\r' as blank lets empty lines of files with CRLF endings pass.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      if (end == text.size()) break;
      continue;
    }
    InputAction a;
    a.line = lineNo;
    std::string problem = ParseLine(line, a);
    if (problem.empty() && a.t < last) problem = "\"t\" goes back in time (" + Num(a.t) + " after " + Num(last) + ")";
    if (!problem.empty()) {
      if (error) *error = script.source_ + ":" + std::to_string(lineNo) + ": " + problem;
      return std::nullopt;
    }
    last = a.t;
    script.actions_.push_back(std::move(a));
    if (end == text.size()) break;
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open the input script";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error, path);
}

std::string InputScript::FormatLine(const InputAction& a) {
  std::string s = "{\"t\": " + Num(a.t) + ", ";
  auto vec = [](Vector2 v) { return "[" + Num(v.x) + ", " + Num(v.y) + "]"; };
  switch (a.kind) {
    case InputAction::Kind::Joystick: s += "\"joystick\": " + vec(a.vector); break;
    case InputAction::Kind::Tap: s += "\"tap\": " + vec(a.vector); break;
    case InputAction::Kind::Key: s += "\"key\": \"" + std::string(KeyCodeName(a.key)) + "\""; break;
    case InputAction::Kind::KeyDown: s += "\"keyDown\": \"" + std::string(KeyCodeName(a.key)) + "\""; break;
    case InputAction::Kind::KeyUp: s += "\"keyUp\": \"" + std::string(KeyCodeName(a.key)) + "\""; break;
    // dump() adds the quotes and escapes quotes, backslashes and newlines, which keeps the action
    // on one line. It throws on invalid UTF-8, so the string has to be valid.
    case InputAction::Kind::TapWidget: s += "\"tapWidget\": " + json(a.widget).dump(); break;
    case InputAction::Kind::Text: s += "\"text\": " + json(a.text).dump(); break;
  }
  return s + "}";
}

}  // namespace engine
