// Typing text: counting visible characters and cutting rich text without breaking its tags.
#include "TweenFixture.h"

#include "engine/tween/RichText.h"

namespace tweentest {
namespace {

struct CutCase {
  const char* text;
  size_t count;
  const char* expected;
  bool rich = true;
};

TEST(RichTextTest, CutsAfterVisibleCharactersKeepingTagsWhole) {
  const CutCase cases[] = {
      {"Hello", 0, ""},
      {"Hello", 3, "Hel"},
      {"Hello", 99, "Hello"},
      {"<color=#ff0000>Red</color> fish", 2, "<color=#ff0000>Re</color>"},
      {"<color=#ff0000>Red</color> fish", 3, "<color=#ff0000>Red</color>"},
      {"<color=#ff0000>Red</color> fish", 5, "<color=#ff0000>Red</color> f"},
      {"<b><i>ab</i></b>c", 1, "<b><i>a</i></b>"},
      {"<b>x</b><size=40>Hi</size>", 2, "<b>x</b><size=40>H</size>"},
      {"<size=40>Hi</size>", 2, "<size=40>Hi</size>"},  // all of it: the text itself
      {"a<br>b", 2, "a<br>b"},
      {"a < b", 3, "a <"},                      // a lone '<' is a character
      {"<3 <not a tag", 4, "<3 <"},
      {"c\xc3\xa1 voi", 2, "c\xc3\xa1"},        // UTF-8: "cá" is two characters, three bytes
      {"\xe2\x98\x85<b>\xe2\x98\x85</b>", 2, "\xe2\x98\x85<b>\xe2\x98\x85</b>"},
      {"<b>ab</b>", 2, "<b", false},            // without rich text, tags are text
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out = "junk";
    richtext::VisiblePrefix(c.text, c.count, c.rich, out);
    EXPECT_EQ(out, c.expected);
  }
  EXPECT_EQ(richtext::VisibleLength("<color=#ff0000>Red</color> fish"), 8u);
  EXPECT_EQ(richtext::VisibleLength("c\xc3\xa1 voi"), 6u);
  EXPECT_EQ(richtext::VisibleLength("<b>ab</b>", false), 9u);
}

using TypewriterTest = TweenFixture;

TEST_F(TypewriterTest, TypesAtAnEvenPaceAndHandsOverTheWholeLineAtTheEnd) {
  const std::string line = "<color=yellow>Hi</color> you";  // six visible characters
  std::vector<std::string> shown;
  Tween t = Tweens::Typewriter([&](const std::string& s) { shown.push_back(s); }, line, 0.75f);
  Frames(6);
  EXPECT_EQ(shown, (std::vector<std::string>{"<color=yellow>H</color>", "<color=yellow>Hi</color>",
                                             "<color=yellow>Hi</color> ", "<color=yellow>Hi</color> y",
                                             "<color=yellow>Hi</color> yo", line}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TypewriterTest, CompletingShowsTheWholeLineAtOnce) {
  // The speech bubble: a tap while typing shows the full line.
  std::string text;
  Tween t = Tweens::Typewriter([&](const std::string& s) { text = s; }, "Catch_fish!", 1.0f);
  world.Frame(kFrame);
  EXPECT_EQ(text, "C");
  t.Complete();
  EXPECT_EQ(text, "Catch_fish!");
}

}  // namespace
}  // namespace tweentest
