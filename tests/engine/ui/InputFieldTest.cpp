// The text box: focus by tap, typing through Input's text events, Backspace, Return, and a tap
// elsewhere ending the edit.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class TypingInAField : public engine::testing::UiFixture {
 protected:
  TypingInAField() : input(Input::Of(world)) {
    // Called for its effect alone: the event system has to be in the world for the queued taps to
    // reach the field.
    EventSystem::Of(world);
    // 200 x 40 in the middle of the 400 x 300 screen: 100..300 x 130..170.
    RectTransform* box = Widget("Level Input", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
    // The image gives the box a surface for the pointer to hit.
    box->gameObject()->AddComponent<UIImage>();
    field = box->gameObject()->AddComponent<InputField>();
    shown = Widget("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, box)->gameObject()->AddComponent<Text>();
    field->textComponent = shown;
    ends_ = field->onEndEdit.Listen([this](const std::string& t) { ended.push_back(t); });
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
  // Press and release are queued together, and two frames leave room for them to be handled one
  // after the other.
  void Tap(Vector2 at) {
    input.QueuePointer(0, at, Input::PointerAction::Down);
    input.QueuePointer(0, at, Input::PointerAction::Up);
    Frames(2);
  }
  void Type(const std::string& text) {
    input.QueueText(text);
    Frames(1);
  }
  void Press(KeyCode key) {
    input.QueueKey(key, true);
    input.QueueKey(key, false);
    Frames(2);
  }

  Input& input;
  InputField* field = nullptr;
  Text* shown = nullptr;
  std::vector<std::string> ended;
  Subscription ends_;
};

// Text that arrives while nothing is focused is dropped and not kept for a later focus.
TEST_F(TypingInAField, TypingBeforeATapChangesNothing) {
  Type("7");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->text(), "");
}

// The caret exists only in what is shown; the field's own text stays "123" throughout.
TEST_F(TypingInAField, ATapFocusesAndTypedTextIsTakenWithACaret) {
  Tap({200, 150});
  ASSERT_TRUE(field->IsFocused());
  Type("12");
  Type("3");
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(shown->text(), "123|");
  // The caret blinks: hidden for the next stretch, then back.
  Frames(static_cast<int>(InputField::kCaretBlinkTime / kStep) + 1);
  EXPECT_EQ(shown->text(), "123");
  Frames(static_cast<int>(InputField::kCaretBlinkTime / kStep) + 1);
  EXPECT_EQ(shown->text(), "123|");
}

// The three bytes shrink to one and then to none. The third Backspace meets an empty text and must
// leave it alone.
TEST_F(TypingInAField, BackspaceRemovesWholeCharactersAndStopsAtEmpty) {
  Tap({200, 150});
  Type("4\xC3\xA9");  // "4é": the last character is two bytes
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "4");
  Press(KeyCode::Backspace);
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
}

// The handler runs once, with the final text, and the caret goes away with the focus. The "d"
// typed afterwards finds no focused field.
TEST_F(TypingInAField, ReturnEndsTheEditWithTheText) {
  Tap({200, 150});
  Type("abc");
  Press(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});
  EXPECT_EQ(shown->text(), "abc");
  Type("d");
  EXPECT_EQ(field->text(), "abc");
}

// The tap at (20, 20) hits no widget at all, which is enough to end the edit and report its text.
TEST_F(TypingInAField, ATapElsewhereEndsTheEdit) {
  Tap({200, 150});
  Type("5");
  Tap({20, 20});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"5"});
}

// The limit counts characters and not bytes: "9" and the two-byte "é" fill it with three bytes,
// and the "8" is dropped.
TEST_F(TypingInAField, TheLimitKeepsWholeCharacters) {
  field->characterLimit = 2;
  Tap({200, 150});
  // The literal is split because a hex escape takes in every hex digit after it, so an "8" written
  // directly behind A9 would become part of the escape.
  Type("9\xC3\xA9" "8");
  EXPECT_EQ(field->text(), "9\xC3\xA9");
}

}  // namespace
