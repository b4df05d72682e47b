/*
 * Lays out a block of text around the object's origin and draws it as one quad per visible glyph,
 * all in a single draw item. LayOut does the work for both drawing and bounds: it measures the
 * lines in baked font pixels, places them by anchor and alignment, and scales the result to the
 * object's units. The layout isn't kept, so each call to LocalBounds or Collect does it again from
 * the current fields.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/WorldFont.h"

namespace engine {

ENGINE_COMPONENT(TextMesh);

void TextMesh::VisitFields(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "fontSize", fontSize);
  Field(v, "characterSize", characterSize);
  Field(v, "anchor", anchor);
  Field(v, "alignment", alignment);
  Field(v, "lineSpacing", lineSpacing);
  Field(v, "color", color);
  VisitRendererFields(v);
}

namespace {

struct Layout {
  std::vector<WorldGlyphQuad> glyphs;  // in world units of the object's space, y up
  Rect bounds;
};

Layout LayOut(const WorldFont& font, const TextMesh& t) {
  Layout out;
  if (!font.Valid() || t.text.empty()) return out;
  // World units per baked pixel. The defaults give 32 * 0.1 / 10 = 0.32 units for a height of 48
  // pixels, about 0.0067 units each.
  const float scale = t.fontSize * t.characterSize / 10.0f / WorldFont::kBakedPixelHeight;
  std::vector<std::string_view> lines;
  std::string_view rest = t.text;
  // The views point into t.text, which must stay unchanged during the layout. What follows the
  // last newline is pushed too, even when empty, so there is at least one line and lines.size() -
  // 1 below can't wrap around.
  for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest = rest.substr(nl + 1))
    lines.push_back(rest.substr(0, nl));
  lines.push_back(rest);

  std::vector<float> widths;
  float blockWidth = 0;
  for (std::string_view l : lines) {
    // This first pass only measures: the widest line must be known before any line can be aligned.
    widths.push_back(font.LayoutLine(l, nullptr));
    blockWidth = std::max(blockWidth, widths.back());
  }
  const float lineStep = font.LineHeight() * t.lineSpacing;
  const float blockHeight = font.Ascent() + font.Descent() + lineStep * (lines.size() - 1);

  // Relies on the enum running left to right, then top to bottom. Value 5 gives column 2 and row
  // 1, so ax = 1 and ay = 0.5: the origin sits at the middle of the right edge.
  const int a = static_cast<int>(t.anchor);
  const float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;  // 0 left / top, 1 right / bottom
  const float left = -ax * blockWidth, top = ay * blockHeight;  // block corner in pixels, y up
  for (size_t i = 0; i < lines.size(); ++i) {
    const float align = t.alignment == TextAlignment::Left ? 0.0f : t.alignment == TextAlignment::Center ? 0.5f : 1.0f;
    // In a block 100 pixels wide, a centred line of 60 starts 20 pixels in from the block's left
    // edge.
    const float x = left + (blockWidth - widths[i]) * align;
    const float baseline = top - font.Ascent() - lineStep * i;
    std::vector<WorldGlyphQuad> line;
    font.LayoutLine(lines[i], &line);
    // A box with y = -30 and height 40 reaches from 30 above the baseline to 10 below it, so its
    // lower edge, where a y-up box starts, is baseline - 10.
    for (WorldGlyphQuad g : line) {
      // Glyph boxes come y down from the baseline; flip them into y up.
      g.box = {(x + g.box.x) * scale, (baseline - g.box.y - g.box.height) * scale, g.box.width * scale,
               g.box.height * scale};
      out.glyphs.push_back(g);
    }
  }
  // Bounds come from the font's metrics and the pen advances, not from the glyph boxes, so a text
  // of spaces has a size though it draws nothing.
  out.bounds = {left * scale, (top - blockHeight) * scale, blockWidth * scale, blockHeight * scale};
  return out;
}

}  // namespace

Rect TextMesh::LocalBounds() { return LayOut(WorldFont::Of(world()), *this).bounds; }

void TextMesh::Collect(const RenderContext& ctx, RenderList& out) {
  WorldFont& font = WorldFont::Of(world());
  const Layout layout = LayOut(font, *this);
  // Covers an unusable font, empty text and text made only of blanks.
  if (layout.glyphs.empty()) return;
  DrawItem item = MaterialItem(ctx, true);
  item.texture = font.Atlas();
  item.alphaOnlyTexture = true;
  item.lit = false;
  item.doubleSided = true;
  item.firstIndex = out.dynamic.IndexCount();
  const Matrix4& m = transform()->LocalToWorldMatrix();
  const Vector3 n = math::Normalized(Vector3(m * Vector4(0, 0, -1, 0)));
  auto world = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  for (const WorldGlyphQuad& g : layout.glyphs) {
    const uint32_t base = out.dynamic.BaseVertex();
    const float x0 = g.box.x, x1 = g.box.xMax(), y0 = g.box.y, y1 = g.box.yMax();
    // Rows of the atlas run downwards, so the upper edge y1 takes uv0.y and the lower edge y0
    // takes uv1.y.
    out.dynamic.vertices.push_back({world(x0, y1), n, {g.uv0.x, g.uv0.y}, color});
    out.dynamic.vertices.push_back({world(x1, y1), n, {g.uv1.x, g.uv0.y}, color});
    out.dynamic.vertices.push_back({world(x1, y0), n, {g.uv1.x, g.uv1.y}, color});
    out.dynamic.vertices.push_back({world(x0, y0), n, {g.uv0.x, g.uv1.y}, color});
    out.dynamic.AddQuadIndices(base);
  }
  // One item can cover the whole text because its glyphs' indices were appended in one unbroken
  // run.
  item.indexCount = out.dynamic.IndexCount() - item.firstIndex;
  item.depth = ctx.DepthOf(transform()->Position());
  out.Add(std::move(item));
}

}  // namespace engine
