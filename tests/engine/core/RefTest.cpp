/*
 * Checks that a Ref reads as null once the world has removed its object, which happens at the end
 * of the frame after Destroy, and that an empty Ref is told apart from a dangling one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Marker : public Component {};

TEST(RefTest, ReadsNullOnceTheObjectIsGone) {
  World world;
  GameObject* g = world.CreateGameObject("A");
  Ref<GameObject> rg = g;
  Ref<Marker> rm = g->AddComponent<Marker>();
  Ref<Transform> rt = g->transform();
  // One Destroy takes the object's components with it, hence the three Refs below.
  world.Destroy(g);
  EXPECT_TRUE(rg);  // still there until the end of the frame
  EXPECT_TRUE(rg->IsDestroying());
  world.Frame(0.0f);
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rm);
  EXPECT_FALSE(rt);
  // Dangling means it once pointed at something; a Ref never set is null without being dangling.
  EXPECT_TRUE(rm.IsDangling());
  EXPECT_EQ(rm.Get(), nullptr);
}

TEST(RefTest, DestroyingOneComponentLeavesTheObject) {
  World world;
  GameObject* g = world.CreateGameObject("A");
  Ref<Marker> rm = g->AddComponent<Marker>();
  world.Destroy(rm);
  world.Frame(0.0f);
  EXPECT_FALSE(rm);
  EXPECT_EQ(g->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(g->Components().size(), 1u);  // its Transform
}

TEST(RefTest, NullAndEquality) {
  World world;
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(empty.IsDangling());
  GameObject* g = world.CreateGameObject("A");
  Ref<GameObject> a = g, b = g;
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a == g);
  Ref<Component> asBase = Ref<Marker>(g->AddComponent<Marker>());
  EXPECT_NE(dynamic_cast<Marker*>(asBase.Get()), nullptr);
}

}  // namespace
