/*
 * Bakes a range of a TrueType font's characters into one alpha atlas and lays out single lines of
 * text against it. The constructor does all the loading, and a failure leaves the atlas null,
 * which is what Valid() tests. LayoutLine decodes UTF-8 through NextCodePoint and works in pixels
 * at the baked size, leaving scale and line breaks to its caller.
 */
#include "engine/render/WorldFont.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kFirst = 32, kCount = 224, kAtlasWidth = 1024, kAtlasHeight = 512;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

// Needs i < s.size(), and moves i on by at least one byte, so a loop over the text ends even on
// broken input.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 further bytes. C3 A9
  // gives 3, then 3 * 64 + 41 = 233.
  uint32_t cp = b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks the sequence isn't consumed, so it is read afresh as the start of the
    // next character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

WorldFont& WorldFont::Of(World& world) {
  if (auto* f = world.GetService<WorldFont>()) return *f;
  return world.Emplace<WorldFont>();
}

WorldFont::WorldFont(const char* path) {
  if (!path) path = kDefaultFont;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Error(std::string("[Render] Font '") + path + "' could not be read: world text will not show");
    return;
  }
  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
  std::vector<stbtt_bakedchar> baked(kCount);
  // The result is positive only when every character fitted in the atlas; a partial bake counts as
  // failure.
  if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakedPixelHeight, alpha.data(), kAtlasWidth, kAtlasHeight, kFirst,
                           kCount, baked.data()) <= 0) {
    Log::Error(std::string("[Render] Font '") + path + "' could not be baked: world text will not show");
    return;
  }
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
  ascent_ = asc * scale;
  // The font gives descent as a negative number below the baseline; it is stored positive, and
  // subtracting it below adds it to the line height.
  descent_ = -desc * scale;
  lineHeight_ = (asc - desc + gap) * scale;
  glyphs_.reserve(kCount);
  for (const stbtt_bakedchar& c : baked)
    glyphs_.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(c.x1),
                       static_cast<float>(c.y1), c.xoff, c.yoff, c.xadvance});
  // Set after metrics and glyphs, so Valid() can't be true for a half-loaded font.
  atlas_ = Image::Solid(kAtlasWidth, kAtlasHeight, 255, 255, 255, 0);
  for (size_t i = 0; i < alpha.size(); ++i) atlas_->rgba[i * 4 + 3] = alpha[i];
  atlas_->path = path;
}

float WorldFont::LayoutLine(std::string_view text, std::vector<WorldGlyphQuad>* out) const {
  if (!Valid()) return 0;
  float pen = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp == '\t') cp = ' ';
    // Keeps the index below within the baked range; characters outside it show as a question mark.
    if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
    const Baked& g = glyphs_[cp - kFirst];
    // Blank glyphs such as the space add no quad but still move the pen.
    if (out && g.x1 > g.x0) {
      WorldGlyphQuad q;
      q.box = {pen + g.xoff, g.yoff, g.x1 - g.x0, g.y1 - g.y0};
      q.uv0 = {g.x0 / kAtlasWidth, g.y0 / kAtlasHeight};
      q.uv1 = {g.x1 / kAtlasWidth, g.y1 / kAtlasHeight};
      out->push_back(q);
    }
    pen += g.xadvance;
  }
  return pen;
}

}  // namespace engine
