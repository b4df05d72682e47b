// The occlusion fader: what stands on the line from the camera to its target fades to the faded
// alpha over the fade time, and comes back once the line is clear; the target's own parts, what
// stands aside and what is too large (the ground) never fade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionFader.h"
#include "engine/render/RenderTypes.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class OcclusionFaderTest : public ::testing::Test {
 protected:
  OcclusionFaderTest() {
    world.MakeCurrent();
    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 20, -12});
    fader = cam->AddComponent<OcclusionFader>();
    fader->fadedAlpha = 0.3f;
    fader->fadeTime = 0.25f;
    player = world.CreateGameObject("Player")->transform();
    ownPart = Box("Hat", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, player);
  }
  MeshRenderer* Box(const char* name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
    GameObject* g = world.CreateGameObject(name, parent);
    g->transform()->SetPosition(at);
    auto* r = g->AddComponent<MeshRenderer>();
    r->size = size;
    return r;
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / kStep)); ++i) world.Frame(kStep);
  }
  World world;
  OcclusionFader* fader = nullptr;
  Transform* player = nullptr;
  MeshRenderer* ownPart = nullptr;
};

TEST_F(OcclusionFaderTest, FadesWhatHidesTheTargetAndBringsItBack) {
  fader->target = player;
  // The line runs from (0, 20, -12) to the player's middle at (0, 1, 0).
  MeshRenderer* kiosk = Box("Kiosk", {0, 3, -1.5f}, {3, 3, 1});
  MeshRenderer* aside = Box("Bench", {6, 0.5f, -2}, {2, 1, 1});
  MeshRenderer* ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 40});
  MeshRenderer* behind = Box("Tank", {0, 1, 3}, {3, 2, 2});

  Seconds(0.1f);  // partly faded on its way down
  EXPECT_LT(kiosk->fade, 1.0f);
  EXPECT_GT(kiosk->fade, 0.3f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(kiosk->fade, 0.3f);
  for (MeshRenderer* r : {aside, ground, behind, ownPart}) EXPECT_FLOAT_EQ(r->fade, 1.0f) << r->gameObject()->name();
  EXPECT_EQ(fader->Faded().size(), 1u);

  // What is drawn carries the fade and goes through the transparent pass.
  RenderContext ctx;
  RenderList list;
  kiosk->Collect(ctx, list);
  EXPECT_TRUE(list.opaque.empty());
  ASSERT_EQ(list.transparent.size(), 1u);
  EXPECT_NEAR(list.transparent.back().color.a, 0.3f, 1e-5f);

  // The player steps out from behind it.
  player->SetPosition({8, 0, 0});
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(kiosk->fade, 1.0f);
  EXPECT_TRUE(fader->Faded().empty());
}

TEST_F(OcclusionFaderTest, WithoutATargetOrWhenSwitchedOffNothingStaysFaded) {
  MeshRenderer* kiosk = Box("Kiosk", {0, 3, -1.5f}, {3, 3, 1});
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(kiosk->fade, 1.0f);
  fader->target = player;
  Seconds(0.5f);
  ASSERT_FLOAT_EQ(kiosk->fade, 0.3f);
  fader->SetEnabled(false);
  EXPECT_FLOAT_EQ(kiosk->fade, 1.0f);
}

}  // namespace

// A turned, stretched box under a scaled parent: a line that just grazes a corner of the box
// widened by the line's radius blocks, one that just misses it does not. Lines far off are
// turned away before the box's matrix is inverted, which must not turn these away too.
TEST_F(OcclusionFaderTest, AGrazingLineBlocksATurnedStretchedBoxAndANearMissDoesNot) {
  Transform* shelf = world.CreateGameObject("Shelf")->transform();
  shelf->SetLocalScale({2, 2, 2});
  shelf->SetLocalEulerAngles({0, 30, 0});
  MeshRenderer* box = Box("Crate", {4, 1, 2}, {1, 1, 1}, shelf);
  box->transform()->SetLocalScale({3, 1, 0.5f});
  box->transform()->SetLocalEulerAngles({10, 45, 0});
  Vector3 lo, hi;
  ASSERT_TRUE(box->LocalBounds(lo, hi));
  const Vector3 scale = glm::abs(box->transform()->LossyScale());
  const float radius = 0.4f;
  const Vector3 widen{radius / scale.x, radius / scale.y, radius / scale.z};
  struct Case {
    float past;  // how far past the widened corner the line runs, in the box's own units
    bool blocks;
  };
  for (const Case& c : {Case{-0.01f, true}, Case{0.01f, false}, Case{-0.3f, true}, Case{2.0f, false}}) {
    // The line runs along the box's own z, beside its top +x edge, at a diagonal offset.
    const Vector3 corner = hi + widen + Vector3(c.past, c.past, 0);
    const Vector3 from = box->transform()->TransformPoint({corner.x, corner.y, -5});
    const Vector3 to = box->transform()->TransformPoint({corner.x, corner.y, 5});
    EXPECT_EQ(OcclusionFader::Blocks(*box, from, to, radius, 100.0f), c.blocks) << "past " << c.past;
  }
}
