// Geometry built on the CPU each frame: world text placed by its anchor, sprites sized by their
// pixels per unit, lines facing the camera, trails that forget old points.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureResolver.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldFont.h"

using namespace engine;

namespace {

class DynamicGeometryTest : public ::testing::Test {
 protected:
  DynamicGeometryTest() {
    for (Vector4& p : ctx.frustum.planes) p = {0, 0, 0, 1};  // culls nothing
    ctx.textures = &textures;
    ctx.view.position = {0, 0, -10};  // looking along +Z
  }
  World world;
  TextureResolver textures;
  RenderContext ctx;
  RenderList list;
};

TEST_F(DynamicGeometryTest, TextIsPlacedByItsAnchor) {
  ASSERT_TRUE(WorldFont::Of(world).Valid());
  auto* t = world.CreateGameObject("Sign")->AddComponent<TextMesh>();
  t->text = "Fish";
  t->fontSize = 10;
  t->characterSize = 1;  // one unit per line
  struct Case {
    TextAnchor anchor;
    float x, y;  // where the origin sits in the block: 0 left/bottom, 1 right/top
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 1},    {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 0},   {TextAnchor::MiddleLeft, 0, 0.5f},
                        {TextAnchor::UpperCenter, 0.5f, 1}};
  const Rect one = t->LocalBounds();
  EXPECT_NEAR(one.height, 1.0f, 0.25f);  // ascent plus descent of a one-unit font
  EXPECT_GT(one.width, one.height);      // four letters are wider than tall
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    t->anchor = c.anchor;
    const Rect b = t->LocalBounds();
    EXPECT_NEAR(b.x + b.width * c.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.y + b.height * c.y, 0.0f, 1e-4f);
  }
  t->text = "Fish\nAquarium";
  const Rect two = t->LocalBounds();
  EXPECT_GT(two.width, one.width * 1.5f);
  EXPECT_GT(two.height, one.height * 1.8f);

  t->Collect(ctx, list);
  ASSERT_EQ(list.transparent.size(), 1u);
  EXPECT_TRUE(list.transparent[0].alphaOnlyTexture);
  EXPECT_EQ(list.transparent[0].indexCount, 6u * 12);  // one quad per visible glyph
}

TEST_F(DynamicGeometryTest, SpriteSizeFromPixelsPerUnitAndPivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->image = Image::Solid(400, 100, 255, 255, 255);
  sprite->rect = {200, 0, 200, 100};  // the right half of the image
  sprite->pivot = {0, 0};
  sprite->pixelsPerUnit = 100;
  GameObject* g = world.CreateGameObject("Icon");
  g->transform()->SetPosition({1, 0, 0});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  r->Collect(ctx, list);
  ASSERT_EQ(list.dynamic.vertices.size(), 4u);
  // Corners from the top-left, the pivot at the bottom-left corner.
  EXPECT_EQ(list.dynamic.vertices[0].position, (Vector3{1, 1, 0}));
  EXPECT_EQ(list.dynamic.vertices[2].position, (Vector3{3, 0, 0}));
  EXPECT_EQ(list.dynamic.vertices[0].uv, (Vector2{0.5f, 0}));
  EXPECT_EQ(list.dynamic.vertices[2].uv, (Vector2{1, 1}));
  r->flipX = true;
  list.Clear();
  r->Collect(ctx, list);
  EXPECT_EQ(list.dynamic.vertices[0].uv, (Vector2{1, 0}));
}

TEST_F(DynamicGeometryTest, LinesFaceTheCameraWithTheirWidth) {
  GameObject* g = world.CreateGameObject("Line");
  g->transform()->SetPosition({0, 5, 0});
  auto* line = g->AddComponent<LineRenderer>();
  line->positions = {{-1, 0, 0}, {1, 0, 0}};
  line->startWidth = line->endWidth = 0.5f;
  for (bool worldSpace : {true, false}) {
    SCOPED_TRACE(worldSpace);
    line->useWorldSpace = worldSpace;
    list.Clear();
    line->Collect(ctx, list);
    ASSERT_EQ(list.dynamic.vertices.size(), 4u);
    const Vector3 a = list.dynamic.vertices[0].position, b = list.dynamic.vertices[1].position;
    const Vector3 mid = (a + b) * 0.5f;
    EXPECT_NEAR(glm::distance(a, b), 0.5f, 1e-4f);
    EXPECT_NEAR(mid.y, worldSpace ? 0.0f : 5.0f, 1e-4f);
    // Spread across the line and across the view towards the camera, so it never shows edge-on.
    EXPECT_NEAR(glm::dot(b - a, Vector3{1, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(b - a, ctx.view.position - mid), 0.0f, 1e-4f);
  }
}

TEST_F(DynamicGeometryTest, TrailKeepsPointsApartAndForgetsOldOnes) {
  GameObject* g = world.CreateGameObject("Swimmer");
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.45f;  // off the 0.1 s frame grid, so that no age sits on the limit
  trail->minVertexDistance = 0.5f;
  struct Step {
    float x;
    int points;
  };
  // One frame of 0.1 s per step.
  const Step steps[] = {{0, 1}, {0.2f, 1}, {0.6f, 2}, {1.2f, 3}, {1.2f, 3}, {1.2f, 2}, {1.2f, 2}, {1.2f, 1}};
  for (const Step& s : steps) {
    g->transform()->SetPosition({s.x, 0, 0});
    world.Frame(0.1f);
    EXPECT_EQ(trail->positionCount(), s.points) << "at x " << s.x << ", t " << world.time.time;
  }
  trail->emitting = false;
  for (int i = 0; i < 6; ++i) world.Frame(0.1f);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
