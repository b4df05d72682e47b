#include "UiFixture.h"

#include <cmath>

#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

class ImageTest : public engine::testing::UiFixture {
 protected:
  // A 100 x 100 image with its pivot at its lower-left corner, so local = position in the rect.
  UIImage* Square(float w = 100, float h = 100) {
    RectTransform* r = Widget("Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h}, nullptr, {0, 0});
    return r->gameObject()->AddComponent<UIImage>();
  }
  const std::vector<UiQuad>& Mesh(UIImage* img) { return img->Mesh(MeshContext{}); }
  static float Area(const std::vector<UiQuad>& quads) {
    float a = 0;
    for (const UiQuad& q : quads)  // shoelace over the fan of each quad
      for (int i = 0; i < 4; ++i) a += 0.5f * (q.p[i].x * q.p[(i + 1) % 4].y - q.p[(i + 1) % 4].x * q.p[i].y);
    return std::abs(a);
  }
  static Rect Bounds(const std::vector<UiQuad>& quads) {
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const UiQuad& q : quads)
      for (const Vector2& p : q.p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  std::shared_ptr<Sprite> SpriteOf(int w, int h, Vector4 border = {}) {
    auto s = Sprite::FromImage(Image::Solid(w, h, 255, 255, 255));
    s->border = border;
    return s;
  }
};

TEST_F(ImageTest, LinearFillsCutFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect bounds;  // empty when nothing is drawn
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {0, 0, 25, 100}},  {FillMethod::Horizontal, 1, 0.25f, {75, 0, 25, 100}},
      {FillMethod::Vertical, 0, 0.25f, {0, 0, 100, 25}},    {FillMethod::Vertical, 1, 0.25f, {0, 75, 100, 25}},
      {FillMethod::Horizontal, 0, 1.0f, {0, 0, 100, 100}},  {FillMethod::Horizontal, 0, 0.0f, {}},
  };
  for (const Case& c : cases) {
    UIImage* img = Square();
    img->SetType(ImageType::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    const auto& mesh = Mesh(img);
    if (c.amount == 0) {
      EXPECT_TRUE(mesh.empty());
      continue;
    }
    ASSERT_EQ(mesh.size(), 1u);
    engine::testing::ExpectRect(Bounds(mesh), c.bounds);
  }
}

TEST_F(ImageTest, LinearFillCutsTheSpriteToo) {
  UIImage* img = Square();
  img->SetSprite(SpriteOf(64, 32));
  img->SetType(ImageType::Filled);
  img->SetFillMethod(FillMethod::Horizontal);
  img->SetFillAmount(0.25f);
  const UiQuad& q = Mesh(img).at(0);
  // Corners: top-left, top-right, bottom-right, bottom-left; v runs down the texture.
  EXPECT_EQ(q.uv[0], Vector2(0, 0));
  EXPECT_EQ(q.uv[2], Vector2(0.25f, 1));
}

TEST_F(ImageTest, RadialFillsSweepFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // share of the square
    Rect bounds;
  };
  const float wedge = 0.5f * std::tan(22.5f * math::Deg2Rad);  // a 22.5 degree wedge from a corner
  const Case cases[] = {
      // A quarter turn from the bottom, clockwise, fills the lower-left quarter.
      {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0, 0, 50, 50}},
      {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {50, 0, 50, 50}},
      {FillMethod::Radial360, 2, true, 0.25f, 0.25f, {50, 50, 50, 50}},
      {FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0, 0, 50, 100}},
      {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0, 0, 100, 100}},
      // From the lower-left corner, clockwise starts along the left edge.
      {FillMethod::Radial90, 0, true, 0.25f, wedge, {0, 0, 100 * wedge * 2, 100}},
      {FillMethod::Radial90, 0, false, 0.25f, wedge, {0, 0, 100, 100 * wedge * 2}},
      {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0, 0, 100, 100}},
      // From the bottom edge's middle, half the sweep is the left half.
      {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0, 0, 50, 100}},
      {FillMethod::Radial180, 0, true, 0.25f, 0.125f, {0, 0, 50, 50}},  // 45 degrees from the left edge
  };
  for (const Case& c : cases) {
    UIImage* img = Square();
    img->SetType(ImageType::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    const auto& mesh = Mesh(img);
    const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                             std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
    EXPECT_NEAR(Area(mesh) / 10000.0f, c.area, 1e-4f) << what;
    engine::testing::ExpectRect(Bounds(mesh), c.bounds, what);
  }
  UIImage* none = Square();
  none->SetType(ImageType::Filled);
  none->SetFillAmount(0);
  EXPECT_TRUE(Mesh(none).empty());
}

TEST_F(ImageTest, FillAmountIsClampedAndDrivesTheMesh) {
  UIImage* img = Square();
  img->SetType(ImageType::Filled);
  img->SetFillMethod(FillMethod::Vertical);
  IFillTarget& target = *img;  // what the tween engine sees
  target.SetFillAmount(1.5f);
  EXPECT_EQ(target.GetFillAmount(), 1.0f);
  target.SetFillAmount(0.5f);
  EXPECT_NEAR(Bounds(Mesh(img)).height, 50, 1e-4f);
  target.SetFillAmount(-1);
  EXPECT_TRUE(Mesh(img).empty());
}

TEST_F(ImageTest, NineSliceKeepsCornersAndStretchesTheRest) {
  UIImage* img = Square(200, 100);
  img->SetSprite(SpriteOf(40, 40, {10, 5, 10, 15}));  // left, bottom, right, top
  img->SetType(ImageType::Sliced);
  const auto& mesh = Mesh(img);
  ASSERT_EQ(mesh.size(), 9u);
  std::vector<float> xs, ys, us, vs;
  for (const UiQuad& q : mesh) {
    xs.push_back(q.p[3].x);  // lower-left corners
    ys.push_back(q.p[3].y);
    us.push_back(q.uv[3].x);
    vs.push_back(q.uv[3].y);
  }
  // Bottom row first, left to right: corners stay at the sprite's pixels.
  EXPECT_EQ(std::vector<float>(xs.begin(), xs.begin() + 3), (std::vector<float>{0, 10, 190}));
  EXPECT_EQ((std::vector<float>{ys[0], ys[3], ys[6]}), (std::vector<float>{0, 5, 85}));
  EXPECT_EQ(std::vector<float>(us.begin(), us.begin() + 3), (std::vector<float>{0, 0.25f, 0.75f}));
  EXPECT_EQ((std::vector<float>{vs[0], vs[3], vs[6]}), (std::vector<float>{1, 1 - 5 / 40.0f, 15 / 40.0f}));
  EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2f);
  // Without its centre, and shrunk borders on a rect smaller than they are.
  img->SetFillCenter(false);
  EXPECT_EQ(Mesh(img).size(), 8u);
  img->rectTransform()->SetSizeDelta({10, 100});
  const Rect b = Bounds(Mesh(img));
  EXPECT_NEAR(b.width, 10, 1e-4f);
  EXPECT_NEAR(Mesh(img)[0].p[1].x, 5, 1e-4f);  // the left border takes half of the width
}

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
  UIImage* img = Square(300, 100);
  auto sprite = SpriteOf(64, 32);
  sprite->pixelsPerUnit = 200;  // twice the canvas's reference: half the size in canvas units
  img->SetSprite(sprite);
  img->SetPreserveAspect(true);
  // 2:1 in a 3:1 rect: full height, centred by the pivot (here the lower-left).
  engine::testing::ExpectRect(Bounds(Mesh(img)), {0, 0, 200, 100});
  img->rectTransform()->SetAnchors({0, 0}, {1, 1});
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->AnchorMax(), img->rectTransform()->AnchorMin());
  EXPECT_EQ(img->rectTransform()->Size(), Vector2(32, 16));
}

}  // namespace
