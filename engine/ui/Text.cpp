/*
 * Holds a label's string and style, measures it for layout groups and turns it into glyph quads.
 * Setters funnel into Changed, which raises a version number and marks the layout dirty; the
 * preferred sizes are cached against that number and measured again on demand. Measuring and
 * drawing build their inputs through the same Settings, so they agree on font and style, though
 * measuring turns best fit off.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

ENGINE_COMPONENT(Text);

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  Field(v, "text", text_);
  Field(v, "font", font_);
  Field(v, "fontSize", fontSize_);
  Field(v, "fontStyle", fontStyle_);
  Field(v, "lineSpacing", lineSpacing_);
  Field(v, "richText", richText_);
  Field(v, "alignment", alignment_);
  Field(v, "horizontalOverflow", horizontalOverflow_);
  Field(v, "verticalOverflow", verticalOverflow_);
  Field(v, "resizeTextForBestFit", bestFit_);
  Field(v, "resizeTextMinSize", bestFitMin_);
  Field(v, "resizeTextMaxSize", bestFitMax_);
  // Loading writes the fields directly, past the setters, so the cached sizes must be dropped
  // here.
  if (v.IsLoading()) Changed();
}

void Text::Changed() {
  ++version_;
  SetLayoutDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  const std::string name = font ? font->Name() : std::string();
  font_ = AssetRef<Font>(std::move(font), name);
  Changed();
}

void Text::SetFontPath(std::string path) {
  // Starts from an empty reference so the old font isn't kept; ResolvedFont looks the path up when
  // it finds no font.
  font_ = AssetRef<Font>();
  font_.SetPath(std::move(path));
  Changed();
}

#define ENGINE_TEXT_SETTER(Name, member, Type) \
  void Text::Name(Type v) {                    \
    if (member == v) return;                   \
    member = v;                                \
    Changed();                                 \
  }
ENGINE_TEXT_SETTER(SetFontSize, fontSize_, int)
ENGINE_TEXT_SETTER(SetFontStyle, fontStyle_, FontStyle)
ENGINE_TEXT_SETTER(SetAlignment, alignment_, TextAnchor)
ENGINE_TEXT_SETTER(SetLineSpacing, lineSpacing_, float)
ENGINE_TEXT_SETTER(SetSupportRichText, richText_, bool)
ENGINE_TEXT_SETTER(SetHorizontalOverflow, horizontalOverflow_, HorizontalWrapMode)
ENGINE_TEXT_SETTER(SetVerticalOverflow, verticalOverflow_, VerticalWrapMode)
ENGINE_TEXT_SETTER(SetResizeTextForBestFit, bestFit_, bool)
#undef ENGINE_TEXT_SETTER

void Text::SetBestFitRange(int minSize, int maxSize) {
  if (minSize == bestFitMin_ && maxSize == bestFitMax_) return;
  bestFitMin_ = minSize;
  bestFitMax_ = maxSize;
  Changed();
}

Font* Text::ResolvedFont() {
  if (!font_.Get()) {
    // The result is stored in font_, so the lookup isn't repeated while the reference holds a
    // font.
    FontLibrary& lib = FontLibrary::For(world());
    font_.SetUntyped(font_.Path().empty() ? lib.Default() : lib.Get(font_.Path()));
  } else if (font_->IsPlaceholder()) {
    FontLibrary::For(world()).ReportPlaceholder(*font_.Get());  // a screen file named a broken one
  }
  return font_.Get();
}

TextSettings Text::Settings(Vector2 extents, float pixelsPerUnit) {
  TextSettings s;
  s.font = ResolvedFont();
  s.fontSize = static_cast<float>(fontSize_);
  s.fontStyle = fontStyle_;
  s.color = {1, 1, 1, 1};  // the label's colour is applied when drawing
  s.richText = richText_;
  s.alignment = alignment_;
  s.lineSpacing = lineSpacing_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.bestFit = bestFit_;
  s.bestFitMinSize = bestFitMin_;
  s.bestFitMaxSize = bestFitMax_;
  s.extents = extents;
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

float Text::preferredWidth() {
  if (measuredVersion_ != version_) {
    // Wrapping and best fit are off and the scale is 1, so the width depends on neither the box
    // nor the canvas scale.
    TextSettings s = Settings({0, 0}, 1);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.bestFit = false;
    preferredWidth_ = MeasureText(text_, s).x;
    measuredVersion_ = version_;
    // The cached height belongs to the old text too; -1 marks it as not measured.
    measuredWidthFor_ = -1;
  }
  return preferredWidth_;
}

float Text::preferredHeight() {
  const float width = rectTransform()->Size().x;
  // Called for its side effect: it brings measuredVersion_ up to date and clears the cached
  // height, so the test below measures again.
  if (measuredVersion_ != version_) preferredWidth();
  if (measuredWidthFor_ != width) {
    TextSettings s = Settings({width, 0}, 1);
    s.bestFit = false;
    preferredHeight_ = MeasureText(text_, s).y;
    measuredWidthFor_ = width;
  }
  return preferredHeight_;
}

void Text::BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext& ctx) {
  geometry_ = LayoutText(text_, Settings({rect.width, rect.height}, ctx.scaleFactor));
  out.reserve(geometry_.quads.size());
  for (const GlyphQuad& g : geometry_.quads) {
    UiQuad q;
    // Layout runs down from the box's top-left; the rectangle's space runs up from its pivot.
    for (int i = 0; i < 4; ++i) {
      // For a 100 by 40 box with a centred pivot, xMin is -50 and yMax is 20, so a corner at (10,
      // 5) lands at (-40, 15).
      q.p[i] = {rect.xMin() + g.corners[i].x, rect.yMax() - g.corners[i].y};
      q.uv[i] = g.uv[i];
    }
    q.color = g.color;
    q.ownColor = g.richColor;
    q.texture = g.texture;
    q.alphaTexture = true;
    out.push_back(std::move(q));
  }
}

}  // namespace engine
