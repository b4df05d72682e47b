#pragma once
// Text: a label. Rich-text tags colour, embolden, slant and resize parts of it; "\n" breaks a
// line. Without a font of its own it uses DejaVu Sans; a font that cannot be found is reported
// once and drawn as boxes.
#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class Text final : public Graphic, public ILayoutElement {
 public:
  Text() { color_ = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetFont(std::shared_ptr<Font> font);
  // By resource path, found through the world's font library when first drawn.
  void SetFontPath(std::string path);
  // The font it draws with: its own, or the world's default.
  Font* ResolvedFont();
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  void SetBestFitRange(int minSize, int maxSize);

  // The width of the text on one line, and its height wrapped at the current width.
  float preferredWidth();
  float preferredHeight();
  // The last layout drawn (lines, the size used by best fit).
  const TextGeometry& Geometry() const { return geometry_; }

  float LayoutMin(int) override { return 0; }
  float LayoutPreferred(int axis) override { return axis == 0 ? preferredWidth() : preferredHeight(); }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext& ctx) override;

 private:
  TextSettings Settings(Vector2 extents, float pixelsPerUnit);
  void Changed();

  std::string text_;
  AssetRef<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;

  TextGeometry geometry_;
  uint64_t version_ = 1;  // bumped by every change that moves glyphs
  uint64_t measuredVersion_ = 0;
  float measuredWidthFor_ = -1;
  float preferredWidth_ = 0, preferredHeight_ = 0;
};

}  // namespace engine
