// The sample scene drawn offscreen: colours at known places prove projection, lighting,
// blending, particles and the 2D overlay path (textures, fills, glyph atlases) end to end.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SampleScene.h"
#include "tests/engine/render/OffscreenGl.h"

using namespace engine;
using engine::testing::At;
using engine::testing::Rgb;

namespace {

constexpr int kWidth = 400, kHeight = 600;

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ok()) << "no offscreen GL";
    gl.window->BindWorld(&world);
    system = std::make_unique<RenderSystem>(world, gl.renderer.get());
    scene = BuildSampleScene(world);
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(gl.renderer->ReadPixels(frame));
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    if (const char* keep = std::getenv("AQUARIUM_KEEP_RENDER_OUTPUT"))
      gl.renderer->SaveScreenshot(std::string(keep) + "/sample_scene.png");
  }
  // The pixel a world point lands on (rows from the top).
  Rgb Seen(const Vector3& p) {
    const Vector3 s = scene.camera->WorldToScreenPoint(p);
    EXPECT_GT(s.z, 0);
    const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
    EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "off screen: " << x << "," << y;
    return At(frame, std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
  }
  static Rgb Center(const Image& img, const Rect& r) {
    return At(img, static_cast<int>(r.Center().x), static_cast<int>(r.Center().y));
  }

  LogCapture quiet;
  engine::testing::OffscreenGl gl{kWidth, kHeight};
  World world;
  std::unique_ptr<RenderSystem> system;
  SampleScene scene;
  Image frame;
};

void ExpectColor(const Rgb& got, const Rgb& want, int tolerance = 3) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(ScreenshotTest, LitMeshesShowTheirColourAndFaceTheLight) {
  const Vector3 box = scene.litBox->transform()->Position();
  const Rgb top = Seen(box + Vector3{0, 0.75f, 0});
  const Rgb front = Seen(box + Vector3{-0.5f, -0.25f, -0.75f});
  for (const Rgb& c : {top, front}) {
    EXPECT_GT(c.r, c.g + 60);
    EXPECT_GT(c.r, c.b + 60);
  }
  // The light comes from above and behind the camera's left: the top takes more of it.
  EXPECT_GT(top.r, front.r + 25);

  const Vector3 ball = scene.sphere->transform()->Position();
  const Vector3 towardsCamera = glm::normalize(scene.camera->transform()->Position() - ball);
  const Rgb sphere = Seen(ball + towardsCamera * 0.7f);
  EXPECT_GT(sphere.g, sphere.r + 40);
  EXPECT_GT(sphere.g, sphere.b + 40);

  // Far above the horizon, left of the overlay's widgets: nothing but the clear colour.
  const Rgb sky = Seen(scene.camera->ViewportToWorldPoint({0.1f, 0.72f, 50.0f}));
  ExpectColor(sky, {92, 158, 219});
}

TEST_F(ScreenshotTest, TransparentBoxBlendsWithWhatIsBehind) {
  // Seen through the blue glass: the red box behind it.
  const Rgb through = Seen(scene.litBox->transform()->Position() + Vector3{0.6f, 0.15f, -0.75f});
  EXPECT_GT(through.r, 60);
  EXPECT_GT(through.b, 60);
  EXPECT_LT(through.g, through.r);
  // Next to it, the red box alone.
  const Rgb bare = Seen(scene.litBox->transform()->Position() + Vector3{-0.5f, -0.25f, -0.75f});
  EXPECT_LT(bare.b, 40);
}

TEST_F(ScreenshotTest, ParticleBurstIsDrawn) {
  const Rgb c = Seen(scene.burst->transform()->Position());
  EXPECT_EQ(scene.burst->particleCount(), 40);
  EXPECT_GT(c.r, 170);
  EXPECT_GT(c.b, 140);
  EXPECT_LT(c.g, 120);
}

TEST_F(ScreenshotTest, OverlayImageBarAndTextLandWhereLaidOut) {
  const SampleOverlay::Layout l = SampleOverlay::LayoutFor(kWidth, kHeight);
  ExpectColor(Center(frame, l.image), {255, 140, 0});
  const int barY = static_cast<int>(l.bar.Center().y);
  ExpectColor(At(frame, static_cast<int>(l.bar.x + l.bar.width * 0.25f), barY), {51, 204, 76});
  ExpectColor(At(frame, static_cast<int>(l.bar.x + l.bar.width * 0.75f), barY), {31, 31, 36});

  // Text: white strokes over the dark panel, covering part of its box and nothing outside.
  int bright = 0, total = 0;
  for (int y = static_cast<int>(l.text.y); y < static_cast<int>(l.text.yMax()); ++y)
    for (int x = static_cast<int>(l.text.x); x < static_cast<int>(l.text.xMax()); ++x, ++total)
      bright += At(frame, x, y).g > 200;
  EXPECT_GT(bright, total / 20);
  EXPECT_LT(bright, total / 2);
  ExpectColor(At(frame, static_cast<int>(l.textPanel.x) + 2, static_cast<int>(l.textPanel.y) + 2), {13, 13, 20});
}

TEST_F(ScreenshotTest, ScreenshotFileMatchesTheFrame) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("aquarium_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(gl.renderer->SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(std::memcmp(png, frame.rgba.data(), frame.rgba.size()), 0);
  stbi_image_free(png);
  std::filesystem::remove_all(dir);

  NullRenderer none;
  EXPECT_FALSE(none.SaveScreenshot(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
