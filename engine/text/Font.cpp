/*
 * Turns a TrueType font held in memory into glyph bitmaps packed on atlas pages, with a separate
 * atlas for each pixel size. Glyph bakes on first request: Bake rasterises, Place finds room, and
 * the coverage is copied into the newest page. Measuring calls work in float sizes and leave the
 * atlases alone. A font without a face, whether a placeholder or a failed load, answers the same
 * calls with a hollow box and fixed fractions of the em.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

// The stb font info points into data, so the bytes must stay in place, unchanged, for as long as
// info is used.
struct Font::Face {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float emScale = 0;  // pixels per font unit at an em size of 1
};

// The pen and rowHeight describe the row being filled on the last page; earlier pages get no more
// glyphs.
struct Font::Atlas {
  int pageSize = 256;
  std::vector<std::shared_ptr<Image>> pages;
  int penX = 0, penY = 0, rowHeight = 0;
  std::unordered_map<uint64_t, BakedGlyph> glyphs;
};

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in

// The placeholder's box glyph, as fractions of the em.
constexpr float kBoxAscent = 0.8f, kBoxDescent = -0.2f, kBoxAdvance = 0.6f, kSpaceAdvance = 0.3f;

bool IsBlank(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == '\n' || cp == '\r'; }
}  // namespace

// Defined here because deleting Face and Atlas needs their full types.
Font::~Font() = default;

std::shared_ptr<Font> Font::Placeholder(std::string name) {
  std::shared_ptr<Font> f(new Font());
  f->name_ = std::move(name);
  return f;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    auto f = Placeholder(path);
    f->problem_ = "cannot open " + path;
    return f;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromMemory(std::move(data), path, error);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> ttf, std::string name, std::string* error) {
  std::shared_ptr<Font> f(new Font());
  f->name_ = std::move(name);
  auto face = std::make_unique<Face>();
  face->data = std::move(ttf);
  // An empty buffer is turned away before stb reads its header. Index 0 takes the first font of a
  // collection.
  const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  // On failure face_ stays null, which is what switches the other methods to the box.
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    f->problem_ = "not a TrueType font";
    if (error) *error = f->name_ + " is " + f->problem_;
    return f;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  f->face_ = std::move(face);
  return f;
}

// With 2048 units per em, size 32 gives a scale of 1/64, so an advance of 1024 units is 16 pixels.
float Font::Scale(float size) const { return face_ ? face_->emScale * size : size; }

FontMetrics Font::Metrics(float size) const {
  if (!face_) return {kBoxAscent * size, kBoxDescent * size, 0};
  const float s = Scale(size);
  return {face_->ascent * s, face_->descent * s, face_->lineGap * s};
}

// Cached in font units, so one entry serves all sizes. Const measuring calls fill this cache too,
// so they do write to the font.
const Font::GlyphData& Font::Data(uint32_t cp) const {
  auto it = glyphData_.find(cp);
  if (it != glyphData_.end()) return it->second;
  GlyphData d;
  if (face_) {
    d.index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&face_->info, d.index, &d.advance, &lsb);
  }
  return glyphData_.emplace(cp, d).first->second;
}

float Font::Advance(uint32_t cp, float size) const {
  if (!face_) return (IsBlank(cp) ? kSpaceAdvance : kBoxAdvance) * size;
  return Data(cp).advance * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!face_ || (!face_->info.kern && !face_->info.gpos)) return 0;
  return stbtt_GetGlyphKernAdvance(&face_->info, Data(left).index, Data(right).index) * Scale(size);
}

// Index 0 is the font's missing-glyph shape, so it counts as not having the character.
bool Font::HasGlyph(uint32_t cp) const { return face_ && Data(cp).index != 0; }

Font::Atlas& Font::AtlasFor(int pixelSize) {
  auto& slot = atlases_[pixelSize];
  if (!slot) {
    slot = std::make_unique<Atlas>();
    slot->pageSize = pixelSize <= 24 ? 256 : pixelSize <= 64 ? 512 : 1024;
  }
  return *slot;
}

// Fills rows from left to right, top to bottom. On a 256 page a first glyph of 10x12 lands at 1,1
// and moves penX to 11, so the next starts at x 12; the row is 13 high. Returns false when the
// glyph would not fit even on an empty page.
bool Font::Place(Atlas& a, int w, int h, int& x, int& y) {
  if (w + kPadding > a.pageSize || h + kPadding > a.pageSize) return false;
  if (a.pages.empty() || a.penX + w + kPadding > a.pageSize) {
    a.penX = 0;
    a.penY += a.rowHeight;
    a.rowHeight = 0;
  }
  if (a.pages.empty() || a.penY + h + kPadding > a.pageSize) {
    // White with zero alpha: Bake then writes alpha alone, and filtered edges do not darken.
    auto page = Image::Solid(a.pageSize, a.pageSize, 255, 255, 255, 0);
    page->path = name_ + "#atlas";
    a.pages.push_back(std::move(page));
    a.penX = a.penY = a.rowHeight = 0;
  }
  x = a.penX + kPadding;
  y = a.penY + kPadding;
  a.penX += w + kPadding;
  a.rowHeight = std::max(a.rowHeight, h + kPadding);
  return true;
}

// A blank, an empty outline or a glyph too big for a page leaves out.page unset. Glyph caches that
// result as well, so it is not tried again.
void Font::Bake(uint32_t cp, int px, bool bold, BakedGlyph& out) {
  if (IsBlank(cp)) return;
  std::vector<uint8_t> coverage;
  int w = 0, h = 0;
  if (face_) {
    const float s = face_->emScale * px;
    const int index = Data(cp).index;
    stbtt_GetGlyphBitmapBox(&face_->info, index, s, s, &out.x0, &out.y0, &out.x1, &out.y1);
    w = out.x1 - out.x0;
    h = out.y1 - out.y0;
    if (w <= 0 || h <= 0) return;
    coverage.assign(static_cast<size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), w, h, w, s, s, index);
  } else {
    // A hollow box, one pixel thick (two from 32 px on, so it stays visible when scaled down).
    out.x0 = static_cast<int>(std::lround(0.05f * px));
    // At 20 px the box runs from x 1 to 11 and y -14 to 0, with y pointing down from the baseline.
    // The minimums keep it at least 2x2 at tiny sizes.
    out.x1 = std::max(out.x0 + 2, static_cast<int>(std::lround(0.55f * px)));
    out.y0 = -std::max(2, static_cast<int>(std::lround(0.7f * px)));
    out.y1 = 0;
    w = out.x1 - out.x0;
    h = out.y1 - out.y0;
    const int t = px >= 32 ? 2 : 1;
    coverage.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < t || y < t || x >= w - t || y >= h - t) coverage[static_cast<size_t>(y) * w + x] = 255;
  }
  if (bold) {
    // Smear one pixel to the right: a synthetic bold that keeps the advance.
    std::vector<uint8_t> wide(static_cast<size_t>(w + 1) * h, 0);
    // Each pixel takes the larger of itself and its left neighbour, so a row of 0, 200, 50 becomes
    // 0, 200, 200, 50.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x <= w; ++x) {
        const uint8_t a = x < w ? coverage[static_cast<size_t>(y) * w + x] : 0;
        const uint8_t b = x > 0 ? coverage[static_cast<size_t>(y) * w + x - 1] : 0;
        wide[static_cast<size_t>(y) * (w + 1) + x] = std::max(a, b);
      }
    coverage.swap(wide);
    ++w;
    ++out.x1;
  }
  Atlas& a = AtlasFor(px);
  int x = 0, y = 0;
  if (!Place(a, w, h, x, y)) return;
  Image& page = *a.pages.back();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) page.Pixel(x + col, y + row)[3] = coverage[static_cast<size_t>(row) * w + col];
  // Lets a holder of the page notice that its pixels changed.
  ++page.version;
  const float inv = 1.0f / static_cast<float>(a.pageSize);
  out.uv0 = {x * inv, y * inv};
  out.uv1 = {(x + w) * inv, (y + h) * inv};
  out.page = a.pages.back();
}

const BakedGlyph& Font::Glyph(uint32_t cp, int pixelSize, bool bold) {
  // Clamped before the atlas is chosen, so out-of-range sizes share the atlas of the nearest
  // limit.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Atlas& a = AtlasFor(pixelSize);
  // The lowest bit holds bold: "A" (65) gives key 130 in regular and 131 in bold.
  const uint64_t key = (static_cast<uint64_t>(cp) << 1) | (bold ? 1u : 0u);
  auto it = a.glyphs.find(key);
  if (it != a.glyphs.end()) return it->second;
  BakedGlyph g;
  Bake(cp, pixelSize, bold, g);
  return a.glyphs.emplace(key, std::move(g)).first->second;
}

std::vector<std::shared_ptr<const Image>> Font::Pages() const {
  std::vector<std::shared_ptr<const Image>> out;
  for (auto& [size, atlas] : atlases_)
    for (auto& p : atlas->pages) out.push_back(p);
  return out;
}

}  // namespace engine
