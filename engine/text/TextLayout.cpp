/*
 * Lays out text in stages: tags are flattened into one styled item per code point, the items are
 * cut into lines, the lines are stacked by their font metrics, and the result is aligned in the
 * box and turned into quads. Best fit repeats the stages before alignment at trial sizes, then the
 * chosen size goes through once more. Lines are index ranges into the item list, so they are valid
 * only with the list they were broken from.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr float kItalicSlant = 0.2f;  // x shift per unit of height above the baseline
// Tolerance for width and height tests, so rounding in the summed advances does not wrap or cut
// text whose box is exactly its own size.
constexpr float kFitSlack = 0.01f;

struct Item {
  uint32_t cp;
  float size;
  bool bold, italic;
  Color color;
  bool richColor;
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0; }

std::vector<Item> Items(std::string_view text, const TextSettings& s, float scale) {
  std::vector<Item> items;
  // The byte count is an upper bound, as each code point takes at least one byte.
  items.reserve(text.size());
  const bool styleBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  const bool styleItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  auto add = [&](std::string_view run, float size, bool bold, bool italic, Color color, bool rich) {
    for (size_t i = 0; i < run.size();) {
      const uint32_t cp = utf8::Next(run, i);
      // Dropped so that "\r\n" breaks the line once and no glyph is looked up for the '\r'.
      if (cp == '\r') continue;
      items.push_back({cp, size, bold, italic, color, rich});
    }
  };
  if (!s.richText) {
    add(text, s.fontSize * scale, styleBold, styleItalic, s.color, false);
    return items;
  }
  for (const TextSpan& span : ParseRichText(text)) {
    Color c = s.color;
    // A tag replaces the label's colour but multiplies its alpha, so fading a label fades its
    // tagged words too: 0.5 on both gives 0.25.
    if (span.hasColor) c = {span.color.r, span.color.g, span.color.b, span.color.a * s.color.a};
    // Tag sizes are scaled along with the label's: at scale 0.5, <size=20> becomes 10.
    add(span.text, (span.size > 0 ? span.size : s.fontSize) * scale, styleBold || span.bold, styleItalic || span.italic, c,
        span.hasColor);
  }
  return items;
}

struct Line {
  size_t begin, end;  // items [begin, end)
  float width;
};

// Kerning is charged to the right-hand glyph of a pair. It is left out at the start of a line,
// where the previous item sits on another line, and between glyphs of different sizes.
float AdvanceOf(const Font& f, const std::vector<Item>& items, size_t i, size_t lineBegin) {
  float a = f.Advance(items[i].cp, items[i].size);
  if (i > lineBegin && items[i - 1].size == items[i].size) a += f.Kerning(items[i - 1].cp, items[i].cp, items[i].size);
  return a;
}

// Trailing spaces are left out so that centred and right-aligned lines are placed by their visible
// text.
float WidthOf(const Font& f, const std::vector<Item>& items, size_t begin, size_t end) {
  while (end > begin && IsSpace(items[end - 1].cp)) --end;
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += AdvanceOf(f, items, i, begin);
  return w;
}

// Greedy breaking, one line per outer pass. With width 50 and every advance 10, "aaa bbb"
// overflows at its second b (60 > 50), goes back to the space at index 3 and yields [0, 3) and [4,
// 7).
std::vector<Line> BreakLines(const Font& f, const std::vector<Item>& items, bool wrap, float width) {
  std::vector<Line> lines;
  const size_t n = items.size();
  size_t i = 0;
  bool endedWithBreak = false;
  while (i < n) {
    const size_t begin = i;
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    size_t end = n;
    size_t next = n;
    // Reset for each line, so it stays set only when a '\n' ends the whole text.
    endedWithBreak = false;
    for (; i < n; ++i) {
      const uint32_t cp = items[i].cp;
      if (cp == '\n') {
        end = i;
        next = i + 1;
        endedWithBreak = true;
        break;
      }
      const float adv = AdvanceOf(f, items, i, begin);
      // Requiring i > begin leaves at least one item on each line, so the loop advances even when
      // a glyph is wider than the box. Spaces never cause a wrap; they hang over the edge.
      if (wrap && i > begin && !IsSpace(cp) && x + adv > width + kFitSlack) {
        if (lastSpace != SIZE_MAX && lastSpace > begin) {
          end = lastSpace;
          next = lastSpace;
        } else {
          end = i;  // one word longer than the line: cut it
          next = i;
        }
        while (next < n && IsSpace(items[next].cp)) ++next;  // a wrapped line starts at its word
        break;
      }
      if (IsSpace(cp)) lastSpace = i;
      x += adv;
    }
    // Measured afresh because x may include items that were moved to the next line.
    lines.push_back({begin, end, WidthOf(f, items, begin, end)});
    i = next;
  }
  if (n == 0 || endedWithBreak) lines.push_back({n, n, 0});  // an empty text or a final "\n"
  return lines;
}

// The vectors run parallel to lines. heights include the line spacing, glyphHeights do not.
struct Block {
  std::vector<Line> lines;
  std::vector<float> tops, heights, ascents, glyphHeights;
  float width = 0, height = 0;
};

Block Arrange(const Font& f, const std::vector<Item>& items, const TextSettings& s, float baseSize) {
  Block b;
  b.lines = BreakLines(f, items, s.horizontalOverflow == HorizontalWrapMode::Wrap, s.extents.x);
  float y = 0;
  for (const Line& line : b.lines) {
    // An empty line takes the base size; others start from 0, so a line made wholly of smaller
    // tagged text gets a smaller height.
    float size = line.begin < line.end ? 0 : baseSize;
    for (size_t i = line.begin; i < line.end; ++i) size = std::max(size, items[i].size);
    const FontMetrics m = f.Metrics(size);
    b.tops.push_back(y);
    b.ascents.push_back(m.ascent);
    b.heights.push_back(m.LineHeight() * s.lineSpacing);
    b.glyphHeights.push_back(m.LineHeight());
    y += b.heights.back();
    b.width = std::max(b.width, line.width);
  }
  b.height = y;
  return b;
}

bool Fits(const Block& b, const TextSettings& s) {
  if (b.height > s.extents.y + kFitSlack) return false;
  // Width is not tested when wrapping, since BreakLines already worked to it.
  return s.horizontalOverflow == HorizontalWrapMode::Wrap || b.width <= s.extents.x + kFitSlack;
}

}  // namespace

Vector2 AnchorFractions(TextAnchor a) {
  // Relies on the enum listing anchors row by row: MiddleRight is 5, giving x = 2 * 0.5 = 1 and y
  // = 1 * 0.5.
  const int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

TextGeometry LayoutText(std::string_view text, const TextSettings& s) {
  TextGeometry out;
  if (!s.font || s.fontSize <= 0) return out;
  Font& font = *s.font;

  float scale = 1;
  if (s.bestFit && s.bestFitMaxSize > 0) {
    // The largest whole size that fits, found by bisection; the smallest when none does.
    int lo = std::max(1, std::min(s.bestFitMinSize, s.bestFitMaxSize)), hi = std::max(lo, s.bestFitMaxSize);
    auto fitsAt = [&](int size) {
      const float k = size / s.fontSize;
      return Fits(Arrange(font, Items(text, s, k), s, size), s);
    };
    // Bisection takes it that when a size fits, smaller ones do too. For 10..40 with 22 the
    // largest fit, it tries 25, 17, 21, 23, 22.
    int best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fitsAt(mid)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    scale = best / s.fontSize;
  }
  const float baseSize = s.fontSize * scale;
  out.fontSize = baseSize;
  const std::vector<Item> items = Items(text, s, scale);
  const Block b = Arrange(font, items, s, baseSize);
  out.size = {b.width, b.height};

  size_t shown = b.lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    // Keep the lines whose glyphs fit; the first always shows, so a tight box is not blank.
    shown = 1;
    while (shown < b.lines.size()) {
      // Uses the height without spacing, so the gap under the last line cannot cut it: with glyph
      // height 10, spacing 1.5 and box height 25, the second line spans 15..25 and stays.
      if (b.tops[shown] + b.glyphHeights[shown] > s.extents.y + kFitSlack) break;
      ++shown;
    }
    out.truncated = shown < b.lines.size();
  }
  // Only the shown lines count, so truncated text is aligned by what remains of it.
  const float blockHeight = shown ? b.tops[shown - 1] + b.heights[shown - 1] : 0;
  const Vector2 frac = AnchorFractions(s.alignment);
  const float offsetY = (s.extents.y - blockHeight) * frac.y;

  for (size_t li = 0; li < shown; ++li) {
    const Line& line = b.lines[li];
    TextLine tl;
    tl.width = line.width;
    tl.x = (s.extents.x - line.width) * frac.x;
    tl.top = b.tops[li] + offsetY;
    tl.height = b.heights[li];
    tl.baseline = tl.top + b.ascents[li];
    tl.firstQuad = out.quads.size();
    if (s.generateQuads) {
      float pen = tl.x;
      for (size_t i = line.begin; i < line.end; ++i) {
        const Item& it = items[i];
        const float adv = AdvanceOf(font, items, i, line.begin);
        // Kerning is split off because it moves this glyph, while the plain advance moves the pen
        // for the next one.
        const float kern = adv - font.Advance(it.cp, it.size);
        pen += kern;
        if (!IsSpace(it.cp)) {
          const int px = std::clamp(static_cast<int>(std::lround(it.size * s.pixelsPerUnit)), 1, Font::kMaxPixelSize);
          const BakedGlyph& g = font.Glyph(it.cp, px, it.bold);
          if (g.page) {
            // Converts baked pixels back to layout units: size 14 at 1.5 pixels per unit bakes at
            // 21, so k is 14 / 21. Size 400 at 1 is held to 256, and k = 1.5625 enlarges it.
            const float k = it.size / px;
            const float x0 = pen + g.x0 * k, x1 = pen + g.x1 * k;
            const float y0 = tl.baseline + g.y0 * k, y1 = tl.baseline + g.y1 * k;
            // The shear pivots on the baseline: an edge 10 above it moves right by 2, one 5 below
            // moves left by 1. The pen is unaffected.
            const float slantTop = it.italic ? (tl.baseline - y0) * kItalicSlant : 0;
            const float slantBottom = it.italic ? (tl.baseline - y1) * kItalicSlant : 0;
            GlyphQuad q;
            q.corners[0] = {x0 + slantTop, y0};
            q.corners[1] = {x1 + slantTop, y0};
            q.corners[2] = {x1 + slantBottom, y1};
            q.corners[3] = {x0 + slantBottom, y1};
            q.uv[0] = {g.uv0.x, g.uv0.y};
            q.uv[1] = {g.uv1.x, g.uv0.y};
            q.uv[2] = {g.uv1.x, g.uv1.y};
            q.uv[3] = {g.uv0.x, g.uv1.y};
            q.color = it.color;
            q.richColor = it.richColor;
            q.texture = g.page;
            out.quads.push_back(std::move(q));
          }
        }
        pen += adv - kern;
      }
    }
    tl.quadCount = out.quads.size() - tl.firstQuad;
    out.lines.push_back(tl);
  }
  return out;
}

// The settings are a copy, so these changes do not reach the caller. With best fit on, the result
// is the size at the chosen font size.
Vector2 MeasureText(std::string_view text, TextSettings settings) {
  settings.generateQuads = false;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  return LayoutText(text, settings).size;
}

}  // namespace engine
