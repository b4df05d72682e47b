#pragma once
// Font: a TrueType face whose glyphs are baked on demand, per pixel size, into alpha atlas pages.
// A font that failed to load is a placeholder whose glyphs are hollow boxes, so text still lays
// out and shows where it would be.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"

namespace engine {

// Vertical metrics at one size, in the caller's units (y up from the baseline: descent < 0).
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  float LineHeight() const { return ascent - descent + lineGap; }
};

// A glyph baked at one pixel size. The box is relative to the pen on the baseline, y down,
// in pixels of that size.
struct BakedGlyph {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Vector2 uv0{0, 0}, uv1{0, 0};  // top-left and bottom-right in the page
  std::shared_ptr<const Image> page;  // null for glyphs with nothing to draw (space)
};

class Font {
 public:
  // Never null: on failure the result is a placeholder and `error` (if given) says why.
  static std::shared_ptr<Font> FromFile(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> ttf, std::string name, std::string* error = nullptr);
  static std::shared_ptr<Font> Placeholder(std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  bool IsPlaceholder() const { return !face_; }
  // Why a placeholder stands in ("not found", "not a TrueType font").
  const std::string& Problem() const { return problem_; }

  // `size` is the em size: the font size of a text label.
  FontMetrics Metrics(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;
  bool HasGlyph(uint32_t codepoint) const;

  // Bakes the glyph into the atlas of that pixel size when it is new. Bold is drawn one pixel
  // wider. The reference stays valid until the font is gone.
  const BakedGlyph& Glyph(uint32_t codepoint, int pixelSize, bool bold);
  // Every atlas page made so far, all sizes (for tests and the debug view).
  std::vector<std::shared_ptr<const Image>> Pages() const;

  static constexpr int kMaxPixelSize = 256;  // larger text is scaled up from this

 private:
  struct Face;
  struct Atlas;
  struct GlyphData {
    int index = 0;
    int advance = 0;  // font units
  };
  Font() = default;
  const GlyphData& Data(uint32_t codepoint) const;
  float Scale(float size) const;
  Atlas& AtlasFor(int pixelSize);
  void Bake(uint32_t codepoint, int pixelSize, bool bold, BakedGlyph& out);
  bool Place(Atlas& a, int w, int h, int& x, int& y);

  std::string name_;
  std::string problem_;
  std::unique_ptr<Face> face_;
  mutable std::unordered_map<uint32_t, GlyphData> glyphData_;
  std::unordered_map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace engine
