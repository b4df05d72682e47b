#pragma once
// Text layout: lines wrapped at the box width (or left to overflow), aligned in the box, cut at
// its height (or left to overflow), optionally shrunk to the largest size that fits. Produces
// glyph quads in box coordinates: origin at the box's top-left, x right, y down.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// The anchor's fractions along the box: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vector2 AnchorFractions(TextAnchor a);

struct TextSettings {
  Font* font = nullptr;  // required
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  Color color;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  Vector2 extents{0, 0};      // the box: width, height
  float pixelsPerUnit = 1;    // screen pixels per layout unit, so glyphs are baked sharp
  bool generateQuads = true;  // false: measure only, bake nothing
};

struct GlyphQuad {
  Vector2 corners[4];  // top-left, top-right, bottom-right, bottom-left
  Vector2 uv[4];
  Color color;
  bool richColor = false;  // coloured by a tag rather than the label's colour
  std::shared_ptr<const Image> texture;  // an alpha atlas page
};

struct TextLine {
  size_t firstQuad = 0, quadCount = 0;
  float x = 0;       // left of the line after alignment
  float width = 0;   // without trailing spaces
  float top = 0;     // after alignment
  float height = 0;  // with line spacing
  float baseline = 0;
};

struct TextGeometry {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;  // the lines shown
  Vector2 size{0, 0};           // widest line and height of all lines, before truncation
  float fontSize = 0;           // the size used (best fit may shrink it)
  bool truncated = false;       // lines were cut at the box's height
};

TextGeometry LayoutText(std::string_view text, const TextSettings& settings);
// Size of the text laid out with these settings, baking nothing.
Vector2 MeasureText(std::string_view text, TextSettings settings);

}  // namespace engine
