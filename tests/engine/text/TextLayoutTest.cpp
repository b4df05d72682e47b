#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// The placeholder's metrics are exact fractions of the size: at size 10 a glyph advances 6, a
// space 3, and a line is 10 high (ascent 8). That keeps the expected numbers readable.
class TextLayoutTest : public ::testing::Test {
 protected:
  std::shared_ptr<Font> font = Font::Placeholder("boxes");
  TextSettings Box(float w, float h) {
    TextSettings s;
    s.font = font.get();
    s.fontSize = 10;
    s.extents = {w, h};
    return s;
  }
  static std::vector<float> Widths(const TextGeometry& g) {
    std::vector<float> w;
    for (const TextLine& l : g.lines) w.push_back(l.width);
    return w;
  }
};

TEST_F(TextLayoutTest, WrapsAtWordsThenCutsLongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<float> lines;
  };
  const Case cases[] = {
      {"aaa bbb", 40, {39}},          // 18 + space 3 + 18 fits in 40
      {"aaa bbb", 30, {18, 18}},      // breaks at the space, which is not counted
      {"aaa   bbb", 30, {18, 18}},    // runs of spaces vanish at the break
      {"aaaaaaaaaa", 25, {24, 24, 12}},  // no space: cut at the width
      {"a\nb", 100, {6, 6}},
      {"a\n", 100, {6, 0}},           // a final line break starts an empty line
      {"", 100, {0}},
  };
  for (const Case& c : cases) {
    TextSettings s = Box(c.width, 1000);
    EXPECT_EQ(Widths(LayoutText(c.text, s)), c.lines) << c.text << " at " << c.width;
  }
}

TEST_F(TextLayoutTest, OverflowKeepsOneLine) {
  TextSettings s = Box(10, 100);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const TextGeometry g = LayoutText("aaa bbb", s);
  ASSERT_EQ(g.lines.size(), 1u);
  EXPECT_FLOAT_EQ(g.size.x, 39);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  // One line 18 wide and 10 high in a 100 x 50 box.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 41, 0},  {TextAnchor::UpperRight, 82, 0},
      {TextAnchor::MiddleLeft, 0, 20},   {TextAnchor::MiddleCenter, 41, 20}, {TextAnchor::LowerRight, 82, 40},
  };
  for (const Case& c : cases) {
    TextSettings s = Box(100, 50);
    s.alignment = c.anchor;
    const TextGeometry g = LayoutText("aaa", s);
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_FLOAT_EQ(g.lines[0].x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(g.lines[0].top, c.top) << static_cast<int>(c.anchor);
    ASSERT_EQ(g.quads.size(), 3u);
    // The glyph boxes sit on the baseline, 8 below the line's top.
    EXPECT_FLOAT_EQ(g.quads[0].corners[2].y, c.top + 8);
    EXPECT_GE(g.quads[0].corners[0].x, c.x);
  }
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBox) {
  TextSettings s = Box(100, 25);
  const char* text = "a\nb\nc";
  TextGeometry g = LayoutText(text, s);
  EXPECT_EQ(g.lines.size(), 2u);
  EXPECT_TRUE(g.truncated);
  EXPECT_FLOAT_EQ(g.size.y, 30);  // the size still tells the whole text
  s.verticalOverflow = VerticalWrapMode::Overflow;
  g = LayoutText(text, s);
  EXPECT_EQ(g.lines.size(), 3u);
  EXPECT_FALSE(g.truncated);
}

TEST_F(TextLayoutTest, LineSpacingAndSizeTagsSetLineHeights) {
  TextSettings s = Box(100, 100);
  s.lineSpacing = 1.5f;
  TextGeometry g = LayoutText("a\n<size=20>b</size>", s);
  ASSERT_EQ(g.lines.size(), 2u);
  EXPECT_FLOAT_EQ(g.lines[0].height, 15);
  EXPECT_FLOAT_EQ(g.lines[1].top, 15);
  EXPECT_FLOAT_EQ(g.lines[1].height, 30);
  EXPECT_FLOAT_EQ(g.size.y, 45);
}

TEST_F(TextLayoutTest, BestFitFindsTheLargestSizeThatFits) {
  struct Case {
    Vector2 box;
    int expected;
  };
  // "aaaa" is 2.4 x size wide and 1 x size high on one line.
  const Case cases[] = {{{30, 10}, 10}, {{30, 100}, 12}, {{1000, 1000}, 40}, {{1, 1}, 5}};
  for (const Case& c : cases) {
    TextSettings s = Box(c.box.x, c.box.y);
    s.bestFit = true;
    s.bestFitMinSize = 5;
    s.bestFitMaxSize = 40;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(LayoutText("aaaa", s).fontSize, static_cast<float>(c.expected)) << c.box.x << "x" << c.box.y;
  }
}

TEST_F(TextLayoutTest, RichColoursAndItalicReachTheQuads) {
  TextSettings s = Box(100, 100);
  s.color = {1, 1, 1, 0.5f};
  const TextGeometry g = LayoutText("a<color=#ff0000>b</color><i>c</i>", s);
  ASSERT_EQ(g.quads.size(), 3u);
  EXPECT_FALSE(g.quads[0].richColor);
  EXPECT_TRUE(g.quads[1].richColor);
  EXPECT_EQ(g.quads[1].color, Color(1, 0, 0, 0.5f));  // the tag's colour, the label's alpha
  // Italic leans: the top edge is shifted right of the bottom edge.
  EXPECT_GT(g.quads[2].corners[0].x, g.quads[2].corners[3].x);
  EXPECT_FLOAT_EQ(g.quads[0].corners[0].x, g.quads[0].corners[3].x);
}

TEST_F(TextLayoutTest, MeasureBakesNothing) {
  TextSettings s = Box(30, 100);
  EXPECT_EQ(MeasureText("aaa bbb", s), Vector2(18, 20));
  EXPECT_TRUE(font->Pages().empty());
}

}  // namespace
