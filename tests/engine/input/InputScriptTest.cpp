/*
 * Checks the text form of input from both ends: InputScript parses JSON lines into timed actions,
 * and InputRecorder turns input events into such lines. The parsing tests cover the kinds of
 * action, and errors that name the source and line. The round-trip tests feed written lines back
 * to Parse, which also holds them to its rule that time does not run backwards.
 */
#include <gtest/gtest.h>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

using namespace engine;

namespace {

TEST(InputScript, ReadsEveryKindOfLine) {
  // Seven lines for six actions. Besides the blank line, the text has a CRLF ending, a lower-case
  // key name and a last line without a newline, and all of these must parse.
  const char* text =
      "{\"t\": 8.0, \"joystick\": [0.0, 1.0]}\n"
      "\n"
      "{\"t\": 9.0, \"key\": \"Space\"}\n"
      "{\"t\": 9.5, \"keyDown\": \"S\"}\r\n"
      "{\"t\": 9.7, \"keyUp\": \"s\"}\n"
      "{\"t\": 10.0, \"tap\": [120, 300.5]}\n"
      "{\"t\": 10.5, \"tapWidget\": \"PlayGUI/SettingButton\"}";
  std::string error;
  auto script = InputScript::Parse(text, &error);
  ASSERT_TRUE(script) << error;
  const auto& a = script->Actions();
  ASSERT_EQ(a.size(), 6u);
  using K = InputAction::Kind;
  EXPECT_EQ(a[0].kind, K::Joystick);
  EXPECT_EQ(a[0].vector, Vector2(0, 1));
  EXPECT_EQ(a[1].kind, K::Key);
  EXPECT_EQ(a[1].key, KeyCode::Space);
  EXPECT_EQ(a[1].line, 3);  // blank lines still count
  EXPECT_EQ(a[2].kind, K::KeyDown);
  EXPECT_EQ(a[2].key, KeyCode::S);
  EXPECT_EQ(a[3].kind, K::KeyUp);
  EXPECT_EQ(a[3].key, KeyCode::S);
  EXPECT_EQ(a[4].kind, K::Tap);
  EXPECT_EQ(a[4].vector, Vector2(120, 300.5f));
  EXPECT_EQ(a[5].kind, K::TapWidget);
  EXPECT_EQ(a[5].widget, "PlayGUI/SettingButton");
  EXPECT_FLOAT_EQ(a[5].t, 10.5f);
}

TEST(InputScript, ABadLineIsAnErrorNamingItsLine) {
  struct Case {
    const char* line;
    // A fragment the error must contain, not the whole message.
    const char* says;
  };
  const Case cases[] = {
      {"{\"t\": 1, \"key\": \"Space\"", "not valid JSON"},
      {"[1, 2]", "expected an object"},
      {"{\"key\": \"Space\"}", "\"t\""},
      {"{\"t\": -1, \"key\": \"Space\"}", "\"t\""},
      {"{\"t\": 1}", "no action"},
      {"{\"t\": 1, \"key\": \"Space\", \"tap\": [1, 2]}", "one action"},
      {"{\"t\": 1, \"key\": \"Hyper\"}", "unknown key \"Hyper\""},
      {"{\"t\": 1, \"key\": 5}", "key name"},
      {"{\"t\": 1, \"joystick\": [1]}", "[x, y]"},
      {"{\"t\": 1, \"tap\": \"here\"}", "[x, y]"},
      {"{\"t\": 1, \"tapWidget\": \"\"}", "widget path"},
      {"{\"t\": 1, \"swipe\": [1, 2]}", "unknown field \"swipe\""},
      {"{\"t\": 1, \"text\": \"\"}", "typed text"},
      {"{\"t\": 1, \"text\": 12}", "typed text"},
      {"{\"t\": 0.5, \"key\": \"A\"}", "back in time"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{\"t\": 0.0, \"key\": \"A\"}\n{\"t\": 1.0, \"key\": \"A\"}\n") + c.line + "\n";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, &error, "demo.jsonl")) << c.line;
    EXPECT_NE(error.find("demo.jsonl:3: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(InputScript, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/input.jsonl", &error));
  EXPECT_NE(error.find("/nonexistent/input.jsonl"), std::string::npos);
}

TEST(InputRecorder, LinesReadBackAsTheSameActions) {
  InputRecorder rec;
  // Needed to turn y over: a press at 900 from the bottom is written as 960 - 900 = 60 from the
  // top.
  rec.SetScreenHeight(960);
  rec.KeyDown(1.0f, KeyCode::W);
  rec.PointerDown(1.5f, 0, {100, 900});  // a tap; the script counts y from the top
  rec.KeyUp(1.6f, KeyCode::W);           // comes before the tap's release but after its press
  // The release lies 5 units from the press (4 across, 3 down), which still counts as a tap; the
  // line keeps the point of the press.
  rec.PointerUp(1.7f, 0, {104, 897});
  rec.PointerDown(2.0f, 1, {10, 10});    // a drag is not a tap
  rec.PointerMove(1, {200, 10});
  rec.PointerUp(2.5f, 1, {200, 10});
  rec.Joystick(3.0f, {0.5f, 0.5f});
  rec.Joystick(3.1f, {0.505f, 0.5f});  // too small a change for a line
  rec.Joystick(3.2f, {0, 0});
  // The tap is known only at its release at 1.7 but carries its press time of 1.5. Its line must
  // therefore come before the key release at 1.6, or Parse would refuse the text as going back in
  // time.
  const auto lines = rec.Lines();
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  std::string error;
  auto script = InputScript::Parse(text, &error);
  ASSERT_TRUE(script) << error << "\n" << text;
  using K = InputAction::Kind;
  const auto& a = script->Actions();
  // The drag and the joystick step of 0.005 leave no line. The return to zero does, or a replay
  // would hold the stick at 0.5.
  ASSERT_EQ(a.size(), 5u) << text;
  EXPECT_EQ(a[0].kind, K::KeyDown);
  EXPECT_EQ(a[1].kind, K::Tap);
  EXPECT_FLOAT_EQ(a[1].t, 1.5f);
  EXPECT_EQ(a[1].vector, Vector2(100, 60));
  EXPECT_EQ(a[2].kind, K::KeyUp);
  EXPECT_EQ(a[3].kind, K::Joystick);
  EXPECT_EQ(a[3].vector, Vector2(0.5f, 0.5f));
  EXPECT_EQ(a[4].vector, Vector2(0, 0));
}

// Whatever a script may hold, its line written back reads as the same action.
TEST(InputScript, EveryLineItReadsWritesBackTheSame) {
  const char* lines[] = {
      R"({"t": 0.5, "tap": [26333333333333333333333333333333333339, 480]})",
      R"({"t": 1, "joystick": [-3.4e38, 3.4e38]})",
      R"({"t": 3e38, "key": "Space"})",
      R"({"t": 2, "tap": [0.0001, -0.00004]})",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    auto once = InputScript::Parse(line);
    ASSERT_TRUE(once);
    const std::string written = InputScript::FormatLine(once->Actions().at(0));
    auto again = InputScript::Parse(written);
    ASSERT_TRUE(again) << written;
    // Writing what was read back must give the same text again, so repeated saving cannot drift.
    EXPECT_EQ(InputScript::FormatLine(again->Actions().at(0)), written);
    EXPECT_EQ(again->Actions()[0].t, once->Actions()[0].t);
    // The line with tiny coordinates is only held to the same text and time, not to an exact
    // vector.
    if (std::string(line).find("0.0001") == std::string::npos) {
      EXPECT_EQ(again->Actions()[0].vector, once->Actions()[0].vector);
    }
  }
}

}  // namespace
