/*
 * Feeds one world's Input with script lines, SDL events and queued pointers, and reads it back
 * through the static Input calls and a recorder. The tests hand input over, run World::Frame and
 * then look, because presses, releases and typed text show for a single frame. Frames have a fixed
 * length, so a script time maps to a known frame: 0.1 s is the sixth. Script, mouse and finger
 * points count y from the top, while Input reports it from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Gives each test its own world, a screen of 540 by 960 and that world's Input. The expected
// positions below rest on this size: y is turned over within 960, and finger positions are
// fractions of both sides.
class InputTest : public ::testing::Test {
 protected:
  InputTest() : input(Input::Of(world)) { world.screen.Resize(540, 960); }
  // A failed ASSERT returns from this helper only; the test is marked as failed but runs on
  // without the script.
  void Script(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, &error);
    ASSERT_TRUE(s) << error;
    input.SetScript(*s);
  }
  // Runs frames up to the last one whose game clock is not past t.
  void RunUntil(float t) {
    while (world.time.time + kStep <= t + 1e-4f) world.Frame(kStep);
  }
  // Sets only the type and the key symbol; the other fields, such as the scancode and the repeat
  // flag, stay zero.
  static SDL_Event Key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
  }
  // Must stay above input, as members are built in order of declaration and the constructor takes
  // input from the world.
  World world;
  Input& input;
};

TEST_F(InputTest, ScriptedKeyIsDownForOneFrameThenUp) {
  Script("{\"t\": 0.1, \"key\": \"Space\"}\n");
  std::vector<std::string> seen;
  for (int f = 0; f < 10; ++f) {
    world.Frame(kStep);
    std::string s;
    if (Input::GetKeyDown(KeyCode::Space)) s += "down ";
    // Asked by name, in lower case, while the lines around it use the code: both must find the
    // same key.
    if (Input::GetKey("space")) s += "held ";
    if (Input::GetKeyUp(KeyCode::Space)) s += "up";
    seen.push_back(s);
  }
  // Frame 6 is the first whose clock reaches 0.1 s.
  const std::vector<std::string> expected = {"", "", "", "", "", "down held ", "up", "", "", ""};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(input.ScriptFinished());
}

TEST_F(InputTest, ScriptedKeyHeldBetweenKeyDownAndKeyUp) {
  Script("{\"t\": 0.05, \"keyDown\": \"D\"}\n{\"t\": 0.5, \"keyUp\": \"D\"}\n");
  // The third frame reaches 0.05 s, and RunUntil stops right on it, so the press of that frame can
  // still be seen.
  RunUntil(0.05f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // Stops at frame 29, about 0.483 s, one frame before the release is due.
  RunUntil(0.49f);
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  RunUntil(0.5f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, ScriptedJoystickHoldsUntilTheNextLine) {
  Script("{\"t\": 0.1, \"joystick\": [0.0, 1.0]}\n{\"t\": 0.3, \"joystick\": [0, 0]}\n");
  // Stops at frame 5, about 0.083 s; the line takes effect on frame 6. Likewise 0.29 stops at
  // frame 17, before the line due on frame 18.
  RunUntil(0.09f);
  EXPECT_EQ(Input::ScriptedJoystick(), Vector2(0, 0));
  RunUntil(0.1f);
  EXPECT_EQ(Input::ScriptedJoystick(), Vector2(0, 1));
  RunUntil(0.29f);
  EXPECT_EQ(Input::ScriptedJoystick(), Vector2(0, 1));
  RunUntil(0.3f);
  EXPECT_EQ(Input::ScriptedJoystick(), Vector2(0, 0));
}

TEST_F(InputTest, TapsArePressAndReleaseOnConsecutiveFrames) {
  // Two taps due in the same frame come one after the other.
  Script("{\"t\": 0.0, \"tap\": [100, 160]}\n{\"t\": 0.0, \"tap\": [200, 60]}\n");
  std::vector<std::string> frames;
  // Two taps take two frames each, as the second press waits until the first tap has been
  // released; the fifth frame shows that nothing is left over.
  for (int f = 0; f < 5; ++f) {
    world.Frame(kStep);
    std::string s;
    for (const Touch& t : Input::Touches()) {
      const char* phase = t.phase == TouchPhase::Began ? "began" : t.phase == TouchPhase::Ended ? "ended" : "other";
      s += std::string(phase) + "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
    }
    if (Input::GetMouseButtonDown(0)) s += " mouseDown";
    if (Input::GetMouseButtonUp(0)) s += " mouseUp";
    frames.push_back(s);
  }
  // Points come from the top left; Input keeps them from the bottom left (960 high).
  const std::vector<std::string> expected = {"began@100,800 mouseDown", "ended@100,800 mouseUp", "began@200,900 mouseDown",
                                             "ended@200,900 mouseUp", ""};
  EXPECT_EQ(frames, expected);
}

TEST_F(InputTest, TapWidgetTapsTheCentreTheLocatorGives) {
  std::string asked;
  input.SetWidgetLocator([&](std::string_view path, Rect& r) {
    asked = path;
    if (path != "PlayGUI/SettingButton") return false;
    // The rectangle already counts from the bottom left, so its centre is used without turning y
    // over: 400 + 100 / 2 = 450 and 800 + 60 / 2 = 830.
    r = {400, 800, 100, 60};
    return true;
  });
  Script("{\"t\": 0.0, \"tapWidget\": \"PlayGUI/SettingButton\"}\n{\"t\": 0.1, \"tapWidget\": \"PlayGUI/Missing\"}\n");
  world.Frame(kStep);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(450, 830));
  LogCapture log;
  RunUntil(0.1f);
  EXPECT_EQ(asked, "PlayGUI/Missing");
  // The warning names the script's second line, the one whose widget was not found.
  EXPECT_TRUE(log.Contains("input:2"));
  EXPECT_TRUE(log.Contains("PlayGUI/Missing"));
  world.Frame(kStep);
  // A widget that cannot be found makes no touch at all, and the first tap has long been released.
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeyboardAxesAreNormalised) {
  struct Case {
    std::vector<SDL_Keycode> keys;
    // Each axis on its own, -1, 0 or 1. Two keys for the same direction count once, as Up with W
    // shows.
    Vector2 raw;
  };
  const Case cases[] = {
      {{}, {0, 0}},
      {{SDLK_d}, {1, 0}},
      {{SDLK_LEFT}, {-1, 0}},
      {{SDLK_w, SDLK_d}, {1, 1}},
      {{SDLK_DOWN, SDLK_a}, {-1, -1}},
      {{SDLK_a, SDLK_d}, {0, 0}},  // opposite keys cancel
      {{SDLK_UP, SDLK_w, SDLK_RIGHT}, {1, 1}},
  };
  for (const Case& c : cases) {
    for (SDL_Keycode k : c.keys) input.HandleEvent(Key(true, k));
    world.Frame(kStep);
    const Vector2 raw{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    EXPECT_EQ(raw, c.raw);
    const Vector2 axis{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    // The raw (1, 1) has length 1.41 and is scaled to about (0.71, 0.71); with no keys the vector
    // stays zero rather than being divided by its length.
    const float expectedLength = c.raw == Vector2(0, 0) ? 0.0f : 1.0f;
    EXPECT_NEAR(glm::length(axis), expectedLength, 1e-6f);  // a diagonal is no faster
    EXPECT_EQ(axis, Input::KeyboardVector());
    // The cases share one world, so these keys must be let go before the next case starts.
    for (SDL_Keycode k : c.keys) input.HandleEvent(Key(false, k));
    world.Frame(kStep);
    EXPECT_EQ(Input::KeyboardVector(), Vector2(0, 0));  // letting go stops at once
  }
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAreReportedOnce) {
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
  EXPECT_FALSE(Input::GetKey("Hyper"));
  EXPECT_FALSE(Input::GetKeyDown("Hyper"));
  // Two calls with the same unknown name, through different functions, leave one message between
  // them.
  EXPECT_EQ(log.Count("'Jump'"), 1u);
  EXPECT_EQ(log.Count("'Hyper'"), 1u);
}

TEST(KeyCodeTest, NamesReadCaseInsensitivelyWithTheirAliases) {
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"G", KeyCode::G},          {"g", KeyCode::G},           {"a", KeyCode::A},        {"Z", KeyCode::Z},
      {"1", KeyCode::Alpha1},     {"0", KeyCode::Alpha0},      {"9", KeyCode::Alpha9},   {"Alpha3", KeyCode::Alpha3},
      {"Space", KeyCode::Space},  {"space", KeyCode::Space},   {"Enter", KeyCode::Return}, {"Esc", KeyCode::Escape},
      {"F10", KeyCode::F10},      {"leftarrow", KeyCode::LeftArrow}, {"Up", KeyCode::UpArrow},
      {"", KeyCode::None},        {"GG", KeyCode::None},       {"Hyper", KeyCode::None}, {"-", KeyCode::None},
      {"@", KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << "'" << c.name << "'";
  // The name given for a code must read back as that code, so names written into a recording can
  // be parsed.
  for (KeyCode k : {KeyCode::A, KeyCode::Alpha7, KeyCode::Space, KeyCode::PageDown, KeyCode::F12})
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
}

TEST_F(InputTest, AQuickPressBetweenFramesStillShowsForAFrame) {
  input.HandleEvent(Key(true, SDLK_SPACE));
  input.HandleEvent(Key(false, SDLK_SPACE));
  // Both events arrived before this frame. The press is shown now and the release is put off to
  // the next frame, or the key would seem untouched.
  world.Frame(kStep);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  world.Frame(kStep);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, MouseAndFingersBecomeTouches) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  input.HandleEvent(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 across, and 0.25 from
  // the top is 0.75 * 960 = 720 from the bottom. Mouse positions are in pixels.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  input.HandleEvent(f);
  world.Frame(kStep);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 940));  // the origin moves to the bottom left
  // The platform's id 77 is replaced by a small number, here the one after the mouse's 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(270, 720));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 940));
  f.type = SDL_FINGERMOTION;
  f.tfinger.x = 0.6f;
  input.HandleEvent(f);
  world.Frame(kStep);
  ASSERT_EQ(Input::TouchCount(), 2);
  // The mouse sent no event since the last frame, but its button is still down, so its touch stays
  // in the list without moving.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // From 0.5 to 0.6 of a width of 540 is 54.
  EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 54, 1e-3f);
  f.type = SDL_FINGERUP;
  input.HandleEvent(f);
  world.Frame(kStep);
  // An ended touch is still listed for the frame that reports its end, and is gone in the one
  // after.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  world.Frame(kStep);
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, RecorderHearsLiveInputInGameTime) {
  InputRecorder rec;
  input.SetRecorder(&rec);
  RunUntil(0.5f);
  input.HandleEvent(Key(true, SDLK_a));
  world.Frame(kStep);
  input.QueuePointer(0, {50, 900}, Input::PointerAction::Down);
  input.HandleEvent(Key(false, SDLK_a));
  world.Frame(kStep);
  input.QueuePointer(0, {50, 900}, Input::PointerAction::Up);
  world.Frame(kStep);
  const auto lines = rec.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // Thirty frames make 0.5 s, so this press falls on frame 31: 31 / 60 = 0.5167.
  EXPECT_EQ(lines[0], "{\"t\": 0.5167, \"keyDown\": \"A\"}");
  EXPECT_EQ(lines[1], "{\"t\": 0.5333, \"keyUp\": \"A\"}");
  // The tap was let go on frame 33 but carries the time of its press, frame 32, the same as the
  // key release. Its y is 960 - 900 = 60.
  EXPECT_EQ(lines[2], "{\"t\": 0.5333, \"tap\": [50.0, 60.0]}");
}

// Typed text, from a script line or the platform's text event, reads for one frame and is
// recorded so that a replay types it again.
TEST_F(InputTest, TypedTextReadsForOneFrameAndIsRecorded) {
  InputRecorder rec;
  input.SetRecorder(&rec);
  Script("{\"t\": 0.1, \"text\": \"12\"}\n");
  std::vector<std::string> seen;
  for (int f = 0; f < 8; ++f) {
    world.Frame(kStep);
    seen.push_back(Input::InputString());
  }
  // The sixth frame is the first to reach 0.1 s; the text is gone again in the seventh.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "", "", "", "12", "", ""}));
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by the array's size.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xC3\xA9");
  input.HandleEvent(e);
  world.Frame(kStep);
  EXPECT_EQ(Input::InputString(), "\xC3\xA9");
  input.SetRecorder(nullptr);
  std::string text;
  for (const auto& l : rec.Lines()) text += l + "\n";
  auto replay = InputScript::Parse(text);
  ASSERT_TRUE(replay) << text;
  // Text from the script and from the live event are both recorded, one line for each time text
  // came in.
  ASSERT_EQ(replay->Actions().size(), 2u) << text;
  EXPECT_EQ(replay->Actions()[0].kind, InputAction::Kind::Text);
  EXPECT_EQ(replay->Actions()[0].text, "12");
  EXPECT_EQ(replay->Actions()[1].text, "\xC3\xA9");
}

}  // namespace
