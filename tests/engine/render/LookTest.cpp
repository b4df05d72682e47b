// The scene-wide look: the sky gradient behind everything, fog with distance, the two-tone
// ambient, the sea's grid and its colours by depth, and particles that leave the game's rolls alone.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WaterRenderer.h"
#include "tests/engine/render/OffscreenGl.h"

using namespace engine;
using engine::testing::At;
using engine::testing::Rgb;

namespace {

// Checks the look of a whole scene from pixels read back after a frame, and the sea's geometry,
// the draw order and the random streams from plain numbers. LookScene owns the window, world,
// camera, environment and boards; a test adjusts them, calls Draw to run one frame and store its
// pixels, then asks Seen for the colour at a world point. Seen reads the stored picture, so a
// change to the scene shows only after another Draw.
constexpr int kWidth = 160, kHeight = 120;

// A camera at eye height looking at the horizon, with two white boards, one near, one far.
struct LookScene {
  LogCapture quiet;
  // Members are destroyed in reverse order, so the render system goes before the world and the
  // renderer it was given, and the GL window outlives them all.
  engine::testing::OffscreenGl gl{kWidth, kHeight};
  World world;
  std::unique_ptr<RenderSystem> system;
  Camera* camera = nullptr;
  Environment* environment = nullptr;
  Image frame;

  LookScene() {
    // Without GL the camera, environment and system stay null, so a test must check gl.Ok() before
    // it touches them.
    if (!gl.Ok()) return;
    gl.window->BindWorld(&world);
    system = std::make_unique<RenderSystem>(world, gl.renderer.get());
    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 1, 0});
    camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->clearColor = {0, 0, 0, 1};
    environment = world.CreateGameObject("Environment")->AddComponent<Environment>();
    environment->skyZenith = {0.1f, 0.3f, 0.9f, 1};
    environment->skyHorizon = {0.9f, 0.95f, 1.0f, 1};
    environment->fogColor = {1, 0, 0, 1};  // loud, so that fog is easy to tell
    environment->fogStart = 10;
    environment->fogEnd = 50;
    environment->ambientLight = environment->groundAmbient = {1, 1, 1, 1};
    environment->Apply();
    Board("Near", 8);
    Board("Far", 40);
  }
  void Board(const char* name, float z) {
    GameObject* g = world.CreateGameObject(name);
    // Offset and size both grow with distance, to keep the boards apart and equally large on
    // screen: Near sits at x -1.5 with size 1, Far at x 1.5 * 40 / 8 = 7.5 with size 5.
    g->transform()->SetPosition({z < 10 ? -1.5f : 1.5f * z / 8, 1, z});
    auto* r = g->AddComponent<MeshRenderer>();
    r->size = Vector3{z / 8};  // the same size on screen
    r->material.unlit = true;
  }
  bool Draw() {
    world.Frame(1.0f / 60.0f);
    return gl.renderer->ReadPixels(frame);
  }
  Rgb Seen(const Vector3& p) {
    const Vector3 s = camera->WorldToScreenPoint(p);
    // Screen y runs up from the bottom while image rows run down from the top, so y 0 becomes row
    // 119. Clamping keeps a point at or past the border on a valid pixel.
    return At(frame, std::clamp(static_cast<int>(s.x), 0, kWidth - 1), std::clamp(kHeight - 1 - static_cast<int>(s.y), 0, kHeight - 1));
  }
};

TEST(LookTest, TheSkyShadesFromHorizonToZenithAndFogTintsTheDistance) {
  LookScene s;
  ASSERT_TRUE(s.gl.Ok()) << "no offscreen GL";
  ASSERT_TRUE(s.Draw());
  const Rgb top = At(s.frame, 2, 2), horizon = s.Seen({-30, 1, 200});
  EXPECT_LT(top.r, horizon.r - 40) << "the zenith is deeper blue than the horizon";
  EXPECT_GT(top.b, 200);
  EXPECT_GT(horizon.r, 200);
  const Rgb nearBoard = s.Seen({-1.5f, 1, 8}), farBoard = s.Seen({7.5f, 1, 40});
  EXPECT_GT(nearBoard.g, 200) << "inside the fog's start: white";
  // Fog is pure red, so red stays high while green falls. On a straight ramp from 10 to 50 the
  // board's centre is (40 - 10) / 40 = 0.75 into the fog, which leaves white a green of about 64.
  EXPECT_GT(farBoard.r, 200);
  EXPECT_LT(farBoard.g, 120) << "three quarters into the fog: mostly fog colour";

  // Switched off, the camera's plain clear colour and clear air are back.
  s.environment->SetEnabled(false);
  ASSERT_TRUE(s.Draw());
  const Rgb plain = At(s.frame, 2, 2), farPlain = s.Seen({7.5f, 1, 40});
  EXPECT_LT(plain.b + plain.g + plain.r, 10);
  EXPECT_GT(farPlain.g, 200);
}

TEST(LookTest, AmbientBlendsFromGroundToSkyByFacing) {
  LookScene s;
  ASSERT_TRUE(s.gl.Ok()) << "no offscreen GL";
  s.environment->fog = false;
  s.environment->ambientLight = {0, 0, 1, 1};
  s.environment->groundAmbient = {1, 0, 0, 1};
  s.environment->Apply();
  // A lit ball above the eye (seen from below) and one below it (seen from above), no sun.
  for (float y : {3.0f, -1.0f}) {
    GameObject* g = s.world.CreateGameObject("Ball");
    g->transform()->SetPosition({y > 0 ? -1.0f : 1.0f, y, 6});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshKind::Sphere;
    r->size = Vector3{1.2f};
  }
  ASSERT_TRUE(s.Draw());
  // Each point lies 0.45 below or above its ball's centre and 0.3 towards the camera. That is
  // about 0.54 from the centre, inside the radius of 0.6, so it projects onto a part of the ball
  // that faces mostly down or up.
  const Rgb underside = s.Seen({-1, 3 - 0.45f, 6 - 0.3f}), topside = s.Seen({1, -1 + 0.45f, 6 - 0.3f});
  EXPECT_GT(underside.r, underside.b + 80) << "faces turned down take the ground's colour";
  EXPECT_GT(topside.b, topside.r + 80) << "faces turned up take the sky's";
}

TEST(LookTest, WaterIsPaleAtTheShoreDeepFurtherOutAndFacesUp) {
  WaterLook look;
  look.size = {100, 100};
  look.cells = 20;
  look.stretch = 6;
  look.shoreMin = {-10, -50};
  look.shoreMax = {10, 0};
  look.depthRange = 20;
  look.foamWidth = 2;
  struct Case {
    Vector2 at;
    float depth;
  };
  // Depth is the distance outside the shore rectangle over depthRange, held to 0..1. (0, -5) is on
  // land and gives 0, (0, 40) would be 2 and gives 1, and (-13, 4) is 3 and 4 past a corner, so 5
  // / 20 = 0.25.
  for (const Case& c : {Case{{0, -5}, 0}, Case{{0, 10}, 0.5f}, Case{{20, 0}, 0.5f}, Case{{0, 40}, 1}, Case{{-13, 4}, 0.25f}})
    EXPECT_NEAR(WaterDepthFactor(look, c.at), c.depth, 1e-5f) << c.at.x << "," << c.at.y;

  const std::shared_ptr<Mesh> m = BuildWaterMesh(look);
  // 20 cells need 21 vertices a side, stored row by row, so row r and column c is found at r * 21
  // + c below.
  ASSERT_EQ(m->vertices.size(), 21u * 21u);
  ASSERT_EQ(m->indices.size(), 20u * 20u * 6u);
  EXPECT_NEAR(m->boundsMin.x, -50, 1e-4f);
  EXPECT_NEAR(m->boundsMax.z, 50, 1e-4f);
  for (size_t i = 0; i < m->indices.size(); i += 3) {
    const Vector3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                  c = m->vertices[m->indices[i + 2]].position;
    ASSERT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << i / 3 << " faces down";
  }
  // Cells are finest in the middle and grow towards the edges.
  const float middle = m->vertices[11].position.x - m->vertices[10].position.x;
  // Vertex 10 is the middle of the first row and 20 its end, so the two widths are those of the
  // cell beside the centre and the outermost cell.
  const float edge = m->vertices[20].position.x - m->vertices[19].position.x;
  EXPECT_NEAR(edge / middle, 6, 0.8);
  // Foam on the shore line, the deep colour far out.
  const Vertex3D& shore = m->vertices[10 * 21 + 10];  // (0, 0): on the land's edge
  const Vertex3D& far = m->vertices[20 * 21 + 10];    // (0, 50)
  EXPECT_GT(shore.color.g, 0.9f);
  EXPECT_GT(shore.color.a, 0.75f);
  // 50 units from the shore is past the depth range of 20, so the factor is 1 and no shallow
  // colour is mixed in.
  EXPECT_NEAR(far.color.b, look.deepColor.b, 1e-4f);
  EXPECT_NEAR(far.color.a, look.deepColor.a, 1e-4f);
}

TEST(LookTest, WaterDrawsFirstOfTheSeeThroughThingsAndRolls) {
  LookScene s;
  ASSERT_TRUE(s.gl.Ok()) << "no offscreen GL";
  GameObject* sea = s.world.CreateGameObject("Sea");
  auto* water = sea->AddComponent<WaterRenderer>();
  water->waveHeight = 0.2f;
  GameObject* sun = s.world.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({45, 0, 0});
  sun->AddComponent<Light>();
  GameObject* zone = s.world.CreateGameObject("Zone");
  // By distance alone the plate would be drawn before the sea, so the order checked below holds
  // only if the sea is put first on purpose.
  zone->transform()->SetPosition({0, 0, 60});  // further than the sea's middle
  auto* plate = zone->AddComponent<MeshRenderer>();
  // Half alpha is enough to move the plate to the transparent list, though its transparent flag is
  // not set here.
  plate->material.color = {0, 1, 0, 0.5f};

  RenderView view;
  RenderList list;
  s.system->BuildList(*s.camera, view, list);
  ASSERT_EQ(list.transparent.size(), 2u);
  EXPECT_EQ(list.transparent[0].mesh, water->SharedMesh()) << "the sea goes under the rest";
  EXPECT_FLOAT_EQ(list.transparent[0].wave.x, 0.2f);
  EXPECT_GT(list.transparent[0].wave.y, 0);
  // Moving waves change the picture from frame to frame.
  ASSERT_TRUE(s.Draw());
  // A copy is needed because the later ReadPixels writes into s.frame again.
  const Image first = s.frame;
  for (int i = 0; i < 30; ++i) s.world.Frame(1.0f / 60.0f);
  ASSERT_TRUE(s.gl.renderer->ReadPixels(s.frame));
  EXPECT_NE(first.rgba, s.frame.rgba);
}

TEST(LookTest, ParticleSystemsLeaveTheWorldsRollsAloneAndDifferFromEachOther) {
  // Both worlds start from the same seed and only w gets particle systems, so an equal next roll
  // shows that none was used up.
  World w(7), same(7);
  auto system = [](World& world) {
    auto* ps = world.CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Sphere;
    ps->playOnAwake = false;
    ps->Emit(5);
    return ps;
  };
  ParticleSystem* a = system(w);
  ParticleSystem* b = system(w);
  EXPECT_EQ(w.random.Next(), same.random.Next()) << "waking particle systems drew from the world's stream";
  ASSERT_EQ(a->particleCount(), 5);
  ASSERT_EQ(b->particleCount(), 5);
  // Equal velocities would mean that both systems run the same private sequence.
  EXPECT_NE(a->Particles()[0].velocity, b->Particles()[0].velocity);
}

}  // namespace
