#pragma once
// WorldFont: the glyph atlas world-space text is drawn with (DejaVu Sans, Latin-1), kept small
// and private to the renderer. The atlas is alpha-only: white pixels whose alpha is coverage.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"

namespace engine {

class World;

// Named apart from the canvas text engine's GlyphQuad: two types of one name in one namespace
// would break the program wherever both are linked.
struct WorldGlyphQuad {
  Rect box;  // pixels at the baked size, x right, y down from the baseline
  Vector2 uv0, uv1;  // top-left and bottom-right in the atlas
};

class WorldFont {
 public:
  static constexpr float kBakedPixelHeight = 48.0f;
  // The world's font, loaded on first use; check Valid().
  static WorldFont& Of(World& world);
  explicit WorldFont(const char* path = nullptr);

  bool Valid() const { return atlas_ != nullptr; }
  const std::shared_ptr<Image>& Atlas() const { return atlas_; }
  float Ascent() const { return ascent_; }    // pixels above the baseline, at the baked size
  float Descent() const { return descent_; }  // pixels below it (positive)
  float LineHeight() const { return lineHeight_; }
  // Lays out one line from (0, 0) on the baseline; returns the pen's advance. `out` may be null.
  float LayoutLine(std::string_view utf8, std::vector<WorldGlyphQuad>* out) const;

 private:
  struct Baked {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, xadvance;
  };
  std::shared_ptr<Image> atlas_;
  std::vector<Baked> glyphs_;  // code points 32..255
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

// Decodes the next code point of UTF-8 text (invalid bytes read as '?').
uint32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine
