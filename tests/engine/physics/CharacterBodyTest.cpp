// The character body: stopping at and sliding along walls, landing from any height, steps and
// slopes, the layer matrix, switching off and teleporting.
#include <functional>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

// Separate from the floor's layer 0, so a case can ignore walls and still have the body stand on
// the floor.
constexpr int kWallLayer = 9;
// Gap the body keeps from whatever stops it. A wall face at x = 2.5 therefore stops the centre at
// 2.5 - 0.5 - 0.08 = 1.92.
constexpr float kSkin = 0.08f;
// Standing on the floor (top at y = 0), the centre of a 2 m body sits this high.
constexpr float kStandY = 1 + kSkin;

// A large floor with its top at y = 0 and a body of radius 0.5 and height 2.
class CharacterBodyTest : public test::PhysicsScene {
 protected:
  void SetUp() override { Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
  // Layer 1 is the one the ignored-layer case pairs with kWallLayer. Radius and height are left at
  // the component's defaults, which the expected positions depend on.
  CharacterBody* Body(const Vector3& at) {
    auto* b = Make("Body", at, 1)->AddComponent<CharacterBody>();
    b->skinWidth = kSkin;
    return b;
  }
};

TEST_F(CharacterBodyTest, MovesStopAndSlideAtColliders) {
  const struct {
    const char* name;
    // Runs after the body is created, so the case about its own children can find "Body" and
    // parent a box to it.
    std::function<void(CharacterBodyTest&)> scene;
    Vector3 start;
    Vector3 motion;  // per move
    int moves;
    // On slopes this comes from the ball at the body's lower end, whose centre stays 0.5 + 0.58
    // from the slab's middle plane: half the slab, then radius and skin. On the 30-degree slope
    // that centre is 1.08 / cos 30 = 1.247 high and the body's centre 0.5 above it, at 1.747. At
    // the foot of the 60-degree one it is 0.58 high, so x = 5 - (1.08 - 0.29) / sin 60 = 4.09.
    Vector3 end;
    int flags;  // of the last move
  } cases[] = {
      {"free walk keeps the whole move", [](auto&) {}, {0, kStandY, 0}, {3, 0, 4}, 1, {3, kStandY, 4}, kCollidedNone},
      {"a fall of 50 m in one move lands on the floor", [](auto&) {}, {0, 50, 0}, {0, -60, 0}, 1, {0, kStandY, 0}, kCollidedBelow},
      {"walking with a growing fall speed keeps walking", [](auto&) {}, {0, kStandY, 0}, {0.5f, -20, 0}, 4, {2, kStandY, 0},
       kCollidedBelow},
      {"a wall stops it a skin short",
       [](CharacterBodyTest& t) { t.Box("Wall", {3, 2, 0}, {1, 4, 20}, kWallLayer); },
       {0, kStandY, 0}, {5, 0, 0}, 1, {2.5f - 0.5f - kSkin, kStandY, 0}, kCollidedSides},
      {"along a wall it slides",
       [](CharacterBodyTest& t) { t.Box("Wall", {3, 2, 0}, {1, 4, 20}, kWallLayer); },
       {0, kStandY, 0}, {5, 0, 5}, 1, {2.5f - 0.5f - kSkin, kStandY, 5}, kCollidedSides},
      {"a corner stops it",
       [](CharacterBodyTest& t) {
         // The near faces are at x = 2.5 and z = 2.5, so both axes end at 1.92. The -1 in the
         // motion presses the body on the floor, which adds kCollidedBelow.
         t.Box("WallX", {3, 2, 0}, {1, 4, 20}, kWallLayer);
         t.Box("WallZ", {0, 2, 3}, {20, 4, 1}, kWallLayer);
       },
       {0, kStandY, 0}, {5, -1, 5}, 1, {2.5f - 0.5f - kSkin, kStandY, 2.5f - 0.5f - kSkin}, kCollidedSides | kCollidedBelow},
      {"a low step is climbed",
       [](CharacterBodyTest& t) { t.Box("Step", {5, 0.1f, 0}, {6, 0.2f, 20}); },
       {0, kStandY, 0}, {0.25f, -1, 0}, 16, {4, 0.2f + kStandY, 0}, kCollidedBelow},
      {"a ledge above the step height is not",
       [](CharacterBodyTest& t) { t.Box("Ledge", {5, 0.25f, 0}, {6, 0.5f, 20}); },
       {0, kStandY, 0}, {0.25f, -1, 0}, 16, {2 - 0.5f - kSkin, kStandY, 0}, kCollidedSides | kCollidedBelow},
      {"a steep slope is not climbed",
       [](CharacterBodyTest& t) { t.Box("Steep", {5, 0, 0}, {6, 1, 20})->transform()->SetEulerAngles({0, 0, 60}); },
       {0, kStandY, 0}, {0.25f, -1, 0}, 24, {5 - (1 + kSkin - 0.5f * (0.5f + kSkin)) / std::sin(math::Pi / 3), kStandY, 0},
       kCollidedSides | kCollidedBelow},
      {"a ceiling stops a jump",
       [](CharacterBodyTest& t) { t.Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10}); },
       {0, kStandY, 0}, {0, 5, 0}, 1, {0, 3 - 1 - kSkin, 0}, kCollidedAbove},
      {"triggers do not block",
       [](CharacterBodyTest& t) { t.Box("Zone", {3, 2, 0}, {1, 4, 20}, kWallLayer, true); },
       {0, kStandY, 0}, {5, 0, 0}, 1, {5, kStandY, 0}, kCollidedNone},
      {"an ignored layer does not block",
       [](CharacterBodyTest& t) {
         t.Box("Wall", {3, 2, 0}, {1, 4, 20}, kWallLayer);
         t.physics.IgnoreLayerCollision(1, kWallLayer);
       },
       {0, kStandY, 0}, {5, 0, 0}, 1, {5, kStandY, 0}, kCollidedNone},
      {"another body blocks",
       [](CharacterBodyTest& t) { t.Make("Other", {3, kStandY, 0})->AddComponent<CharacterBody>(); },
       {0, kStandY, 0}, {5, 0, 0}, 1, {2 - kSkin, kStandY, 0}, kCollidedSides},
      {"its own children do not block",
       [](CharacterBodyTest& t) { t.Box("Cargo", {0, 1, 0}, Vector3(3.0f))->transform()->SetParent(t.world.Find("Body")->transform()); },
       {0, kStandY, 0}, {5, 0, 0}, 1, {5, kStandY, 0}, kCollidedNone},
      {"it stands on a mesh floor",
       [](CharacterBodyTest& t) {
         // The index order makes both triangles face up by the right-hand rule. The first move
         // lands on y = 2, the second pushes down again while x goes on to 1.
         t.Make("Pier", {0, 2, 0})->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                                          {0, 2, 1, 0, 3, 2});
       },
       {0, 20, 0}, {0.5f, -30, 0}, 2, {1, 2 + kStandY, 0}, kCollidedBelow},
      {"up a walkable ramp it keeps its pace",
       [](CharacterBodyTest& t) { t.Box("Ramp", {5, 0, 0}, {6, 1, 20})->transform()->SetEulerAngles({0, 0, 20}); },
       {0, kStandY, 0}, {0.25f, -1, 0}, 24,
       {6, (0.5f + std::sin(20 * math::Deg2Rad)) / std::cos(20 * math::Deg2Rad) + (0.5f + kSkin) / std::cos(20 * math::Deg2Rad) + 0.5f, 0},
       kCollidedBelow},
      {"a walkable slope holds it however hard it is pushed down",
       [](CharacterBodyTest& t) { t.Box("Slope", {0, 0, 0}, {20, 1, 20})->transform()->SetEulerAngles({0, 0, 30}); },
       {0, 5, 0}, {0, -500, 0}, 3, {0, 0.5f / std::cos(math::Pi / 6) + (0.5f + kSkin) / std::cos(math::Pi / 6) + 0.5f, 0},
       kCollidedBelow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterBody* body = Body(c.start);
    c.scene(*this);
    int flags = 0;
    // Each move overwrites the flags, so a case that walks up to an obstacle is judged by its
    // final contact.
    for (int i = 0; i < c.moves; ++i) flags = body->Move(c.motion);
    EXPECT_TRUE(test::Near(body->transform()->Position(), c.end, 0.03f));
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(body->isGrounded(), (c.flags & kCollidedBelow) != 0);
    // Walls and bodies left over from one case would block the next. The cargo box is no root by
    // then, as it hangs under the body.
    for (GameObject* g : world.AllRoots())
      if (g->name() != "Floor") world.DestroyImmediate(g);
    // The layer matrix outlives the case, so the pair has to collide again for the cases that
    // follow.
    physics.IgnoreLayerCollision(1, kWallLayer, false);
  }
}

TEST_F(CharacterBodyTest, TooSteepASlopeIsNoGround) {
  // The face leans towards -x. Above x = 0 the body meets it at y = 1.08 / cos 60 + 0.5 = 2.66,
  // which leaves about 1.66 of the 3 m fall to turn into sliding.
  Box("Slope", {0, 0, 0}, {20, 1, 20})->transform()->SetEulerAngles({0, 0, 60});
  CharacterBody* body = Body({0, 4, 0});
  const float before = body->transform()->Position().x;
  const int flags = body->Move({0, -3, 0});
  EXPECT_EQ(flags, kCollidedSides);
  EXPECT_FALSE(body->isGrounded());
  EXPECT_LT(body->transform()->Position().x, before - 0.1f);  // it slid down the face, away from it
}

// The boat: moved flat along the sea it floats on, with no fall of its own.
TEST_F(CharacterBodyTest, AFlatMoveGlidesOverWhatItRestsOn) {
  CharacterBody* boat = Body({0, kStandY, 0});
  for (int i = 0; i < 10; ++i) boat->Move({0.3f, 0, 0.1f});
  EXPECT_TRUE(test::Near(boat->transform()->Position(), {3, kStandY, 1}, 1e-3f));
  // The moves have no downward part, so nothing presses the body on the floor a skin below and no
  // ground is reported.
  EXPECT_FALSE(boat->isGrounded());
  // Velocity is the move divided by this time: 0.3 / 0.02 = 15.
  world.time.deltaTime = 0.02f;
  boat->Move({0.3f, 0, 0});
  EXPECT_TRUE(test::Near(boat->velocity(), {15, 0, 0}, 1e-2f));
}

TEST_F(CharacterBodyTest, SimpleMoveFallsUntilGrounded) {
  CharacterBody* body = Body({0, 3, 0});
  world.time.deltaTime = 0.02f;
  // Counts the moves that ended in the air. The landing move returns true and is not counted,
  // hence steps + 1 below, each worth 1 m/s times 0.02 s. The limit turns a body that never lands
  // into a failure instead of an endless loop.
  int steps = 0;
  while (!body->SimpleMove({1, 0, 0}) && steps < 200) ++steps;
  EXPECT_LT(steps, 200);
  EXPECT_NEAR(body->transform()->Position().y, kStandY, 0.03f);
  EXPECT_NEAR(body->transform()->Position().x, (steps + 1) * 0.02f, 1e-3f);
}

TEST_F(CharacterBodyTest, SwitchedOffItIgnoresMovesAndTakesANewPlace) {
  Box("Wall", {3, 2, 0}, {1, 4, 20}, kWallLayer);
  CharacterBody* body = Body({0, kStandY, 0});
  body->SetEnabled(false);
  LogCapture log;
  EXPECT_EQ(body->Move({1, 0, 0}), kCollidedNone);
  EXPECT_EQ(body->Move({1, 0, 0}), kCollidedNone);
  // Two refused moves give one message, not one per call.
  EXPECT_EQ(log.Count("while it is switched off"), 1u);
  EXPECT_TRUE(test::Near(body->transform()->Position(), {0, kStandY, 0}, 1e-5f));
  // Placed beyond the wall while off, it moves on from there once on.
  body->transform()->SetPosition({6, kStandY, 0});
  // The wall's far face is at x = 3.5, so coming back from 6 the body stops at 4.08. From its old
  // place it would end at -5.
  body->SetEnabled(true);
  body->Move({-5, 0, 0});
  EXPECT_TRUE(test::Near(body->transform()->Position(), {3.5f + 0.5f + kSkin, kStandY, 0}, 0.03f));
  // Crosses the wall without being stopped, so the next move meets the near face and ends at 1.92.
  body->Teleport({0, kStandY, 0});
  body->Move({5, 0, 0});
  EXPECT_TRUE(test::Near(body->transform()->Position(), {2.5f - 0.5f - kSkin, kStandY, 0}, 0.03f));
}

TEST_F(CharacterBodyTest, StartingInsideAColliderItIsPushedOut) {
  Box("Crate", {0, 1, 0.9f}, {4, 2, 1});  // overlaps the body's front by 0.1
  CharacterBody* body = Body({0, kStandY, 0});
  body->Move({0, -0.1f, 0});
  // The crate's face is at z = 0.4, so the body is pushed back to -0.18, sideways and not up onto
  // the crate.
  EXPECT_NEAR(body->transform()->Position().z, 0.4f - 0.5f - kSkin, 0.03f);
  EXPECT_NEAR(body->transform()->Position().y, kStandY, 0.03f);
}

// A body walking into a trigger is reported at the next fixed step, like any moving collider.
TEST_F(CharacterBodyTest, ItEntersTriggers) {
  Box("Zone", {3, 1, 0}, {1, 2, 4}, 0, true);
  CharacterBody* body = Body({0, kStandY, 0});
  Step();
  EXPECT_EQ(physics.OverlapCount(), 0u);
  body->Move({3, -1, 0});
  Step();
  EXPECT_EQ(physics.OverlapCount(), 1u);
}

}  // namespace
