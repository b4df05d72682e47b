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
