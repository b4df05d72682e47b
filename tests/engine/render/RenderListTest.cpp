// What the render system hands its renderer: cameras in depth order, draws filtered and sorted,
// missing textures reported once and replaced, overlays in their order; nothing when headless.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Keeps what it is asked to draw.
class RecordingRenderer : public Renderer {
 public:
  // Holds copies, so a test can inspect a view after the frame that produced it has ended.
  struct View {
    RenderView view;
    RenderList list;
  };
  std::vector<View> views;
  std::vector<size_t> overlayQuads;
  int frames = 0;
  // Each frame starts afresh, so after several frames the views and overlays are those of the last
  // one, while the frame count keeps growing.
  void BeginFrame(int, int) override { views.clear(), overlayQuads.clear(), ++frames; }
  void DrawView(const RenderView& v, const RenderLighting&, const RenderList& l) override { views.push_back({v, l}); }
  // A quad is two triangles, so six indices: 18 indices are recorded as 3 quads.
  void DrawOverlay(const DrawList2D& l, int, int) override { overlayQuads.push_back(l.indices.size() / 6); }
  bool ReadPixels(Image&) override { return false; }
};

class QuadSource : public OverlaySource {
 public:
  QuadSource(int order, int quads) : order_(order), quads_(quads) {}
  int OverlayOrder() const override { return order_; }
  void CollectOverlay(DrawList2D& out, int w, int h) override {
    // Doubles as a sign that the source was asked at all, since it starts at zero.
    seen = {w, h};
    const Vector2 p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < quads_; ++i) out.AddQuad(p, p, Color{}, nullptr);
  }
  Vector2 seen{0, 0};

 private:
  int order_, quads_;
};

class RenderListTest : public ::testing::Test {
 protected:
  RenderListTest() {
    // This size is what the tests later expect as the view's width and as the size handed to
    // overlays.
    world.screen.Resize(320, 240);
    GameObject* c = world.CreateGameObject("Cam");
    cam = c->AddComponent<Camera>();  // at the origin, looking along +Z
  }
  MeshRenderer* Box(const char* name, float z, bool transparent = false) {
    GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition({0, 0, z});
    auto* r = g->AddComponent<MeshRenderer>();
    r->material.transparent = transparent;
    return r;
  }
  static std::vector<float> Depths(const std::vector<DrawItem>& items) {
    std::vector<float> d;
    // Rounding to whole units lets the tests compare lists of floats exactly.
    for (const DrawItem& i : items) d.push_back(std::round(i.depth));
    return d;
  }
  World world;
  Camera* cam;
  RecordingRenderer rec;
  // Declared last, so it is destroyed before the world and the recorder it refers to.
  RenderSystem system{world, &rec};
};

TEST_F(RenderListTest, OpaqueFrontToBackTransparentBackToFrontAndFiltered) {
  Box("o5", 5);
  Box("o2", 2);
  Box("o8", 8);
  Box("t3", 3, true);
  Box("t9", 9, true);
  Box("t6", 6, true);
  Box("faded", 4)->SetAlpha(0.5f);  // a fade makes an opaque surface blend
  Box("on top", 20, true)->sortingOrder = 1;
  Box("disabled", 4)->SetEnabled(false);
  Box("inactive", 4)->gameObject()->SetActive(false);
  Box("behind", -5);
  MeshRenderer* hidden = Box("other layer", 4);
  hidden->gameObject()->SetLayer(5);
  // Clears bit 5 and leaves the others set, so the camera skips just the layer given to the box
  // above.
  cam->cullingMask = ~(1 << 5);

  world.Frame(1.0f / 60);
  ASSERT_EQ(rec.views.size(), 1u);
  const RenderList& l = rec.views[0].list;
  EXPECT_EQ(Depths(l.opaque), (std::vector<float>{2, 5, 8}));
  // Within sorting order 0 the farthest comes first, with the faded box at 4 taking its place
  // among the rest. The box at 20 would lead by depth, but its sorting order of 1 puts it last,
  // over the others.
  EXPECT_EQ(Depths(l.transparent), (std::vector<float>{9, 6, 4, 3, 20}));
  EXPECT_TRUE(l.transparent[2].transparent);
}

TEST_F(RenderListTest, SmallFarShapesDrawWithFewerTriangles) {
  for (float z : {3.0f, 300.0f}) {
    MeshRenderer* r = Box("ball", z);
    r->mesh = MeshKind::Sphere;
    r->segments = 24;
  }
  // Keeps the ball at 300 well inside the view, so it is drawn rather than clipped.
  cam->farClipPlane = 1000;
  world.Frame(1.0f / 60);
  const RenderList& l = rec.views[0].list;
  ASSERT_EQ(l.opaque.size(), 2u);
  EXPECT_EQ(l.opaque[0].indexCount, BuildMesh({MeshKind::Sphere, {1, 1, 1}, 24})->indices.size());
  // Opaque items run front to back, so the second one is the far ball. It uses half of the 24
  // segments asked for.
  EXPECT_EQ(l.opaque[1].indexCount, BuildMesh({MeshKind::Sphere, {1, 1, 1}, 12})->indices.size());
}

TEST_F(RenderListTest, CamerasDrawInDepthOrderWithTheirClearSettings) {
  cam->depth = 1;
  cam->clearFlags = CameraClearFlags::DepthOnly;
  GameObject* g = world.CreateGameObject("Back");
  g->transform()->SetPosition({0, 10, 0});
  auto* back = g->AddComponent<Camera>();
  back->depth = -1;
  back->clearColor = {1, 0, 0, 1};
  world.Frame(1.0f / 60);
  ASSERT_EQ(rec.views.size(), 2u);
  // The back camera was created second but has the lower depth, -1 against 1, so it draws first;
  // its height of 10 tells the two apart.
  EXPECT_EQ(rec.views[0].view.position, (Vector3{0, 10, 0}));
  EXPECT_EQ(rec.views[0].view.clearColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(rec.views[1].view.clearFlags, CameraClearFlags::DepthOnly);
  EXPECT_EQ(rec.views[1].view.width, 320);
}

TEST_F(RenderListTest, MissingTextureIsReportedOnceAndDrawnAsPlaceholder) {
  LogCapture log;
  MeshRenderer* a = Box("A", 3);
  a->material.texture.SetPath("textures/gone.png");
  Box("B", 4)->material.texture.SetPath("textures/gone.png");
  Box("C", 5)->material.texture = AssetRef<Image>(Image::Solid(2, 2, 9, 9, 9));
  Box("D", 6);
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
  // Two boxes name the same missing file over three frames, six uses in all, yet it is logged
  // once.
  EXPECT_EQ(log.Count("textures/gone.png"), 1u);
  EXPECT_TRUE(log.Contains("A"));  // names the object
  const RenderList& l = rec.views[0].list;
  // Front to back, the boxes at 3, 4, 5 and 6 are items 0 to 3, that is A, B, C and D.
  ASSERT_EQ(l.opaque.size(), 4u);
  EXPECT_TRUE(l.opaque[0].texture && l.opaque[0].texture->placeholder);
  EXPECT_EQ(l.opaque[0].texture, l.opaque[1].texture);
  EXPECT_EQ(l.opaque[2].texture->Pixel(0, 0)[0], 9);
  // A box that names no texture is not a missing one: it gets null, not the placeholder.
  EXPECT_EQ(l.opaque[3].texture, nullptr);
}

TEST_F(RenderListTest, LightAndOverlaysReachTheRenderer) {
  GameObject* sun = world.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({90, 0, 0});
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.5f, 1};
  light->intensity = 2;
  const RenderLighting lit = system.Lighting();
  EXPECT_TRUE(lit.hasLight);
  // Light shines along the object's forward axis, and a pitch of 90 degrees turns +Z to point
  // straight down.
  EXPECT_NEAR(lit.direction.y, -1.0f, 1e-5f);
  // Intensity scales red, green and blue but not alpha, which stays 1.
  EXPECT_EQ(lit.color, (Color{2, 1, 1, 1}));
  light->SetEnabled(false);
  EXPECT_FALSE(system.Lighting().hasLight);

  // Added against their order and with different quad counts, so the recorded counts show which
  // source was drawn and when. The one with 7 quads would come first if removing it had failed.
  QuadSource late(2, 3), early(1, 1), gone(0, 7);
  system.Overlays().Add(&late);
  system.Overlays().Add(&early);
  system.Overlays().Add(&gone);
  system.Overlays().Remove(&gone);
  world.Frame(1.0f / 60);
  EXPECT_EQ(rec.overlayQuads, (std::vector<size_t>{1, 3}));
  EXPECT_EQ(late.seen, (Vector2{320, 240}));

  // Headless: the null renderer is handed nothing and no overlay is even asked.
  NullRenderer none;
  system.SetRenderer(&none);
  late.seen = {0, 0};
  world.Frame(1.0f / 60);
  EXPECT_EQ(late.seen, (Vector2{0, 0}));
  // The sources are locals of this test while the system belongs to the fixture and lives longer,
  // so their pointers must be taken out before they go.
  system.Overlays().Remove(&late);
  system.Overlays().Remove(&early);
}

}  // namespace
