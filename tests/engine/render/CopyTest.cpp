// Copies made by Instantiate carry every editor field, nested records and lists included, and
// references into the copied hierarchy point at the copy.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Builds a small tank with a fish child, gives its components distinct values, clones the root
// inside the same world and reads the clone back component by component. The root carries the
// particle system and the camera and the child carries the mesh, so both levels of the hierarchy
// are checked. Expected values are literals or the source components, which stay alive beside the
// copy.
TEST(CopyTest, InstantiateCopiesRenderAndCameraFields) {
  World world;
  GameObject* root = world.CreateGameObject("Tank");
  GameObject* fishObj = world.CreateGameObject("Fish", root->transform());
  auto* mesh = fishObj->AddComponent<MeshRenderer>();
  mesh->mesh = MeshKind::Fish;
  mesh->size = {0.3f, 0.4f, 1.0f};
  mesh->motion = MeshMotion::Swim;
  mesh->material.color = {0.1f, 0.2f, 0.3f, 0.4f};
  mesh->material.textureOffset = {0.25f, 0};
  mesh->material.texture = AssetRef<Image>(Image::Solid(1, 1, 1, 2, 3), "textures/scales.png");
  auto* fx = root->AddComponent<ParticleSystem>();
  fx->bursts = {{0.5f, 7}, {1.5f, 3}};
  fx->colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
  fx->startSize = {0.1f, 0.9f};
  auto* vcam = root->AddComponent<VirtualCamera>();
  // The followed transform lies inside the hierarchy about to be cloned; a pointer copied as it
  // stands would still lead to the source's fish.
  vcam->Follow(fishObj->transform());
  vcam->priority = 42;

  GameObject* copy = world.Instantiate(*root);
  auto* m2 = copy->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->mesh, MeshKind::Fish);
  EXPECT_EQ(m2->size, mesh->size);
  EXPECT_EQ(m2->motion, MeshMotion::Swim);
  EXPECT_EQ(m2->material.color, mesh->material.color);
  EXPECT_EQ(m2->material.textureOffset, mesh->material.textureOffset);
  EXPECT_EQ(m2->material.texture.Path(), "textures/scales.png");
  // Equal pointers: the copy shares the source's image instead of duplicating its pixels.
  EXPECT_EQ(m2->material.texture.Get(), mesh->material.texture.Get());
  auto* fx2 = copy->GetComponent<ParticleSystem>();
  ASSERT_EQ(fx2->bursts.size(), 2u);
  EXPECT_EQ(fx2->bursts[1].count, 3);
  ASSERT_EQ(fx2->colorOverLifetime.keys.size(), 2u);
  EXPECT_EQ(fx2->colorOverLifetime.keys[1].color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(fx2->startSize, fx->startSize);
  auto* v2 = copy->GetComponent<VirtualCamera>();
  EXPECT_EQ(v2->priority, 42);
  EXPECT_EQ(v2->Follow(), m2->transform());  // the copy follows its own fish
}

}  // namespace
