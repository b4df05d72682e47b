#include <gtest/gtest.h>

#include "engine/text/RichText.h"

using namespace engine;

namespace {

// A compact picture of the spans: text with its style, e.g. "b:bold" or "c#ff0000:red".
std::string Describe(const std::vector<TextSpan>& spans) {
  std::string out;
  for (const TextSpan& s : spans) {
    if (!out.empty()) out += " | ";
    std::string style;
    if (s.bold) style += "b";
    if (s.italic) style += "i";
    if (s.hasColor) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "c%02x%02x%02x", static_cast<int>(s.color.r * 255 + 0.5f),
                    static_cast<int>(s.color.g * 255 + 0.5f), static_cast<int>(s.color.b * 255 + 0.5f));
      style += buf;
    }
    if (s.size > 0) style += "s" + std::to_string(static_cast<int>(s.size));
    out += (style.empty() ? "" : style + ":") + s.text;
  }
  return out;
}

struct Case {
  const char* input;
  const char* spans;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, Spans) { EXPECT_EQ(Describe(ParseRichText(GetParam().input)), GetParam().spans) << GetParam().input; }

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        Case{"plain", "plain"},
        Case{"a <b>bold</b> c", "a  | b:bold |  c"},
        Case{"<color=#ff0000>red</color>", "cff0000:red"},
        Case{"<color=orange>o</color>", "cffa500:o"},
        Case{"<color=\"blue\">q</color>", "c0000ff:q"},
        Case{"<size=30>big</size>", "s30:big"},
        // Nested styles combine, the innermost colour wins and the outer one comes back.
        Case{"<b>x<i>y<color=#00ff00>z</color>w</i></b>", "b:x | bi:y | bic00ff00:z | bi:w"},
        Case{"<color=red>a<color=blue>b</color>c</color>", "cff0000:a | c0000ff:b | cff0000:c"},
        // Unknown tags and bad values are text.
        Case{"<u>under</u>", "<u>under</u>"},
        Case{"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x</color>"},
        Case{"<size=big>x", "<size=big>x"},
        Case{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        Case{"a <b", "a <b"},
        // Unbalanced: an open tag runs to the end; a close with nothing open is text.
        Case{"<b>open", "b:open"},
        Case{"close</b> here", "close</b> here"},
        Case{"<b><i>x</b>y</i>", "bi:x | i:y"}));

TEST(RichText, StripKeepsOnlyTheText) {
  EXPECT_EQ(StripRichText("<b>Coins:</b> <color=#ffcc00>120</color>"), "Coins: 120");
  EXPECT_EQ(StripRichText("<i>left open"), "left open");
}

TEST(RichText, TypingShowsWholeTagsAndCountsOnlyCharacters) {
  const std::string line = "Hi <color=#ff0000>réd</color>!";  // "é" is two bytes, one character
  EXPECT_EQ(RichTextLength(line), 7u);
  struct Case {
    size_t visible;
    const char* prefix;
  };
  const Case cases[] = {
      {0, ""},
      {3, "Hi <color=#ff0000>"},  // a tag right after the last character shown comes along
      {5, "Hi <color=#ff0000>ré"},
      {6, "Hi <color=#ff0000>réd</color>"},
      {7, "Hi <color=#ff0000>réd</color>!"},
      {99, "Hi <color=#ff0000>réd</color>!"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichTextPrefix(line, c.visible), c.prefix) << c.visible;
  EXPECT_EQ(RichTextPrefix("a <u>b", 4), "a <u");  // an unknown tag is text, typed one by one
}

TEST(RichText, EightDigitColourCarriesAlpha) {
  const auto spans = ParseRichText("<color=#ff000080>x</color>");
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(spans[0].color.r, 1.0f);
}

}  // namespace
