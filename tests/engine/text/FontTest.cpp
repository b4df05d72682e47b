#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

int Coverage(const Image& page) {
  int n = 0;
  for (size_t i = 3; i < page.rgba.size(); i += 4) n += page.rgba[i] > 0;
  return n;
}

TEST(Font, DejaVuLaysOutKernsAndBakesGlyphs) {
  World world;
  auto font = FontLibrary::For(world).Default();
  ASSERT_FALSE(font->IsPlaceholder());
  const FontMetrics m = font->Metrics(20);
  EXPECT_GT(m.ascent, 10);
  EXPECT_LT(m.descent, 0);
  EXPECT_GT(font->Advance('W', 20), font->Advance('i', 20));
  EXPECT_LT(font->Kerning('A', 'V', 20), 0);  // DejaVu pulls this pair together
  TextSettings s;
  s.font = font.get();
  s.fontSize = 20;
  s.extents = {300, 100};
  s.pixelsPerUnit = 2;  // a canvas scaled up twice bakes at 40 px
  const TextGeometry g = LayoutText("Hi there", s);
  ASSERT_EQ(g.quads.size(), 7u);  // the space draws nothing
  ASSERT_TRUE(g.quads[0].texture);
  EXPECT_GT(Coverage(*g.quads[0].texture), 100);
  // Glyph boxes keep layout units whatever the baking size: "H" is about 0.75 em high.
  const float h = g.quads[0].corners[2].y - g.quads[0].corners[0].y;
  EXPECT_NEAR(h, 0.73f * 20, 2.0f);
  // A second layout reuses the baked glyphs.
  const uint64_t version = g.quads[0].texture->version;
  LayoutText("Hi there", s);
  EXPECT_EQ(g.quads[0].texture->version, version);
}

TEST(Font, MissingFontIsReportedOnceAndDrawsBoxes) {
  World world;
  LogCapture log;
  FontLibrary& lib = FontLibrary::For(world);
  auto a = lib.Get("Fonts/NoSuchFont");
  auto b = lib.Get("Fonts/NoSuchFont");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->IsPlaceholder());
  EXPECT_EQ(log.Count("NoSuchFont"), 1u);
  TextSettings s;
  s.font = a.get();
  s.fontSize = 16;
  s.extents = {200, 50};
  const TextGeometry g = LayoutText("ab", s);
  ASSERT_EQ(g.quads.size(), 2u);
  // A hollow box: its border is drawn, its middle is not.
  const Image& page = *g.quads[0].texture;
  const Vector2 uv0 = g.quads[0].uv[0], uv1 = g.quads[0].uv[2];
  const int x0 = static_cast<int>(uv0.x * page.width), y0 = static_cast<int>(uv0.y * page.height);
  const int x1 = static_cast<int>(uv1.x * page.width) - 1, y1 = static_cast<int>(uv1.y * page.height) - 1;
  EXPECT_EQ(page.Pixel(x0, y0)[3], 255);
  EXPECT_EQ(page.Pixel(x1, y1)[3], 255);
  EXPECT_EQ(page.Pixel((x0 + x1) / 2, (y0 + y1) / 2)[3], 0);
}

TEST(Font, ResolvesResourcePathsThroughResources) {
  const auto dir = std::filesystem::temp_directory_path() / ("aquarium_font_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Fonts");
  std::filesystem::copy_file(std::string(FontLibrary::kSystemFontDir) + "DejaVuSansMono.ttf", dir / "Fonts/Mono.ttf");
  std::ofstream(dir / "Fonts/Broken.ttf") << "not a font";
  {
    World world;
    Resources& res = world.Emplace<Resources>(world, dir.string());
    // Screen files name fonts like any other asset.
    auto loaded = res.LoadAsset<Font>("Fonts/Mono");
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->Advance('i', 10), loaded->Advance('W', 10));  // a monospaced face
    FontLibrary& lib = FontLibrary::For(world);
    EXPECT_EQ(lib.Get("Fonts/Mono"), loaded);
    // A file that is not a font is reported once and replaced.
    LogCapture log;
    EXPECT_TRUE(lib.Get("Fonts/Broken")->IsPlaceholder());
    EXPECT_TRUE(lib.Get("Fonts/Broken")->IsPlaceholder());
    EXPECT_EQ(log.Count("Broken"), 1u);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
