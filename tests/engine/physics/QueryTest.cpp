// Ray probes, sweeps and overlaps against layer masks, triggers and every kind of volume.
#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

constexpr int kGround = 13, kSea = 11, kShelf = 5, kProps = 6, kMesh = 7, kDeep = 14;
// Bit n stands for layer n, so Mask(kGround) is 1 << 13 = 8192. The shift needs a layer from 0 to
// 31.
constexpr uint32_t Mask(int layer) { return 1u << layer; }

// Ground and sea side by side, a shelf over the ground, a trigger zone on it and a few shapes.
class QueryTest : public test::PhysicsScene {
 protected:
  // The order matters: overlaps are expected in the order the colliders were switched on, so
  // Ground has to come before Zone.
  void SetUp() override {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kGround);
    Box("Sea", {30, -0.5f, 0}, {20, 1, 20}, kSea);
    // Spans y = 1.9 to 2.1, so a ray down from y = 5 meets it after 2.9.
    Box("Shelf", {0, 2, 0}, {2, 0.2f, 2}, kShelf);
    // Shares the ground's layer, so the trigger setting alone decides whether a ray at x = 5 stops
    // at y = 2 or goes on to the ground.
    Box("Zone", {5, 1, 0}, {2, 2, 2}, kGround, true);
    Box("Hidden", {-3, 1, 0}, {1, 1, 1}, kIgnoreRaycastLayer);
    Box("Ramp", {-6, 0, 0}, {4, 0.2f, 4}, kGround)->transform()->SetEulerAngles({0, 0, 30});
    Ball("Ball", {0, 1, 8}, 1, kProps);
    auto* capsule = Make("Capsule", {0, 1, -8}, kProps)->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    // Includes the caps, whose centres therefore lie 1.5 - 0.5 = 1 to either side. The ray at x =
    // 1.2 passes 0.2 off one of them, meets it sqrt(0.25 - 0.04) = 0.458 before z = -8, and gets
    // the normal (0.2 / 0.5, 0, 0.917).
    capsule->height = 3;
    capsule->direction = 0;  // along x
    // The scale puts the top at y = 1, so a ray from y = 10 travels 9; without it the distance
    // would be 9.5.
    Box("Scaled", {0, 0, -20}, Vector3(1.0f), kProps)->transform()->SetLocalScale(Vector3(2.0f));
    Box("Seabed", {0, -50, 0}, {400, 1, 400}, kDeep);  // far larger than the rest
    // A 4 x 4 floor at y = 3 made of two triangles, around (0, 3, 20).
    auto* mesh = Make("Mesh", {0, 3, 20}, kMesh)->AddComponent<MeshCollider>();
    // Both triangles face up and share the diagonal from corner 0 to corner 2, which runs through
    // the mesh's centre.
    mesh->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
  }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOfTheMask) {
  const Vector3 down{0, -1, 0};
  // A ray that starts inside a volume does not hit it: going up from y = -0.2 the ground is
  // skipped and the shelf's underside is met after 2.1. One that starts right on a surface does
  // hit it, at distance 0.
  const struct {
    const char* name;
    Vector3 origin, direction;
    float length;
    uint32_t mask;
    QueryTriggers triggers;
    std::optional<std::string> collider;  // none: no hit
    float distance;
    Vector3 normal;
  } cases[] = {
      {"ground probe", {0, 0.5f, 0}, down, 0.7f, Mask(kGround), QueryTriggers::Ignore, "Ground", 0.5f, {0, 1, 0}},
      {"no sea under the ground", {0, 0.5f, 0}, down, 0.7f, Mask(kSea), QueryTriggers::Ignore, {}, 0, {}},
      {"sea probe", {30, 0.5f, 0}, down, 0.7f, Mask(kSea), QueryTriggers::Ignore, "Sea", 0.5f, {0, 1, 0}},
      {"too short", {0, 1, 0}, down, 0.7f, Mask(kGround), QueryTriggers::Ignore, {}, 0, {}},
      {"mask skips the nearer shelf", {0, 5, 0}, down, 10, Mask(kGround), QueryTriggers::Ignore, "Ground", 5, {0, 1, 0}},
      {"default mask stops at the shelf", {0, 5, 0}, down, kInfinity, kDefaultRaycastLayers, QueryTriggers::Ignore, "Shelf", 2.9f, {0, 1, 0}},
      {"default mask skips Ignore Raycast", {-3, 5, 0}, down, 10, kDefaultRaycastLayers, QueryTriggers::Ignore, "Ground", 5, {0, 1, 0}},
      {"trigger ignored", {5, 5, 0}, down, 10, Mask(kGround), QueryTriggers::Ignore, "Ground", 5, {0, 1, 0}},
      {"trigger hit", {5, 5, 0}, down, 10, Mask(kGround), QueryTriggers::Collide, "Zone", 3, {0, 1, 0}},
      {"trigger by the global setting", {5, 5, 0}, down, 10, Mask(kGround), QueryTriggers::UseGlobal, "Zone", 3, {0, 1, 0}},
      {"starting on the surface", {0, 0, 0}, down, 0.7f, Mask(kGround), QueryTriggers::Ignore, "Ground", 0, {0, 1, 0}},
      {"a very large volume", {0, 5, 0}, down, kInfinity, Mask(kDeep), QueryTriggers::Ignore, "Seabed", 54.5f, {0, 1, 0}},
      {"starting inside skips that one", {0, -0.2f, 0}, {0, 1, 0}, 10, kAllLayers, QueryTriggers::Ignore, "Shelf", 2.1f, {0, -1, 0}},
      {"rotated box", {-6, 5, 0}, down, 10, Mask(kGround), QueryTriggers::Ignore, "Ramp", 5 - 0.1f / std::cos(math::Pi / 6), {-0.5f, 0.866f, 0}},
      {"sphere", {0, 1, 0}, {0, 0, 1}, 20, Mask(kProps), QueryTriggers::Ignore, "Ball", 7, {0, 0, -1}},
      {"capsule cap along x", {1.2f, 1, 0}, {0, 0, -1}, 20, Mask(kProps), QueryTriggers::Ignore, "Capsule", 8 - std::sqrt(0.21f), {0.4f, 0, std::sqrt(0.21f) / 0.5f}},
      {"scaled box", {0, 10, -20}, down, 20, Mask(kProps), QueryTriggers::Ignore, "Scaled", 9, {0, 1, 0}},
      {"mesh", {1, 10, 21}, down, 20, Mask(kMesh), QueryTriggers::Ignore, "Mesh", 7, {0, 1, 0}},
      {"unnormalised direction", {0, 5, 0}, {0, -7, 0}, 10, Mask(kGround), QueryTriggers::Ignore, "Ground", 5, {0, 1, 0}},
      {"zero direction", {0, 5, 0}, {0, 0, 0}, 10, kAllLayers, QueryTriggers::Collide, {}, 0, {}},
      {"zero length", {0, 0.5f, 0}, down, 0, kAllLayers, QueryTriggers::Collide, {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = physics.Raycast(c.origin, c.direction, c.length, c.mask, &hit, c.triggers);
    ASSERT_EQ(found, c.collider.has_value());
    // A miss has nothing to compare. Leaving here also keeps the zero direction away from
    // glm::normalize, which would yield NaN.
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), *c.collider);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    EXPECT_TRUE(test::Near(hit.normal, glm::normalize(c.normal), 2e-3f));
    // Distance counts metres along the normalised direction: with (0, -7, 0) the ray still travels
    // 5, not 5 / 7.
    EXPECT_TRUE(test::Near(hit.point, c.origin + glm::normalize(c.direction) * c.distance, 2e-3f));
  }
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  // The mask includes the seabed, but its top at y = -49.5 lies beyond the 10 m length, so two
  // hits remain.
  const auto hits = physics.RaycastAll({5, 5, 0}, {0, -1, 0}, 10, kAllLayers, QueryTriggers::Collide);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject()->name(), "Zone");
  EXPECT_NEAR(hits[0].distance, 3, 1e-3f);
  EXPECT_EQ(hits[1].collider->gameObject()->name(), "Ground");
  // Both triangles of the mesh meet the ray on their shared edge: one hit.
  EXPECT_EQ(physics.RaycastAll({0, 10, 20}, {0, -1, 0}, 20, Mask(kMesh)).size(), 1u);
  // This ray ends at y = 4, above the zone's top at y = 2.
  EXPECT_TRUE(physics.RaycastAll({5, 5, 0}, {0, -1, 0}, 1, kAllLayers).empty());
}

TEST_F(QueryTest, OverlapSphereListsWhatItTouchesInSwitchOnOrder) {
  // The query sphere has radius 0.5 and the ball radius 1, so they touch while their centres are
  // less than 1.5 apart: z = 6.6 is 1.4 from the ball, z = 6.4 is 1.6.
  const struct {
    Vector3 center;
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 0.2f, 0}, kAllLayers, QueryTriggers::Collide, {"Ground"}},
      {{0, 1.9f, 0}, kAllLayers, QueryTriggers::Collide, {"Shelf"}},
      {{5, 0.2f, 0}, kAllLayers, QueryTriggers::Collide, {"Ground", "Zone"}},
      {{5, 0.2f, 0}, kAllLayers, QueryTriggers::Ignore, {"Ground"}},
      {{5, 0.2f, 0}, Mask(kShelf), QueryTriggers::Collide, {}},
      {{0, 1, 6.6f}, kAllLayers, QueryTriggers::Collide, {"Ball"}},
      {{0, 1, 6.4f}, kAllLayers, QueryTriggers::Collide, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (Collider* col : physics.OverlapSphere(c.center, 0.5f, c.mask, c.triggers)) names.push_back(col->gameObject()->name());
    EXPECT_EQ(names, c.expected) << "at " << c.center.x << ", " << c.center.y << ", " << c.center.z;
  }
}

TEST_F(QueryTest, SphereCastStopsWhereTheBallFirstTouches) {
  RaycastHit hit;
  ASSERT_TRUE(physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, Mask(kProps), &hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Ball");
  // The distance is how far the cast sphere's centre travels: 8 - 1 - 0.5 = 6.5.
  EXPECT_NEAR(hit.distance, 6.5f, 1e-2f);
  EXPECT_TRUE(test::Near(hit.normal, Vector3(0, 0, -1), 1e-2f));
  ASSERT_TRUE(physics.SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 20, Mask(kGround), &hit));
  // The mask leaves out the shelf in between, so the centre comes to rest at y = 0.5 over the
  // ground.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
  // What the ball starts inside does not count.
  EXPECT_FALSE(physics.SphereCast({0, 0.2f, 0}, 0.5f, {0, -1, 0}, 5, Mask(kGround), &hit));
}

// Queries see colliders where the last sync put them: moved transforms, edited fields and
// switched-off colliders are picked up by the fixed step or SyncTransforms, or at once with
// autoSyncTransforms. New colliders are seen at once.
TEST_F(QueryTest, QueriesSeeChangesFromTheLastSync) {
  const Vector3 from{0, 5, 0}, down{0, -1, 0};
  // Gives -1 on a miss, which matches none of the distances expected below.
  auto distance = [&] {
    RaycastHit hit;
    return physics.Raycast(from, down, 10, kAllLayers, &hit) ? hit.distance : -1.0f;
  };
  Collider* shelf = physics.OverlapSphere({0, 2, 0}, 0.1f, kAllLayers)[0];
  shelf->transform()->SetPosition({0, 3, 0});
  // The shelf's top is already at 3.1, but the query still finds it at 2.1 until the step.
  EXPECT_NEAR(distance(), 2.9f, 1e-3f);
  Step();
  EXPECT_NEAR(distance(), 1.9f, 1e-3f);
  static_cast<BoxCollider*>(shelf)->size.y = 1.2f;  // top at 3.6
  physics.SyncTransforms();
  EXPECT_NEAR(distance(), 1.4f, 1e-3f);
  Vector3 min, max;
  ASSERT_TRUE(shelf->GetBounds(&min, &max));
  EXPECT_TRUE(test::Near(min, {-1, 2.4f, -1}, 1e-3f));
  EXPECT_TRUE(test::Near(max, {1, 3.6f, 1}, 1e-3f));
  physics.autoSyncTransforms = true;
  shelf->gameObject()->SetLayer(kProps);
  // A ray over all layers cannot tell whether the layer change was seen; the kProps ray below can.
  EXPECT_NEAR(distance(), 1.4f, 1e-3f);
  RaycastHit hit;
  EXPECT_TRUE(physics.Raycast(from, down, 10, Mask(kProps), &hit));
  shelf->SetEnabled(false);
  // With the shelf off, the ray goes on to the ground.
  EXPECT_NEAR(distance(), 5, 1e-3f);
  Box("New", {0, 4, 0}, Vector3(1.0f), kShelf);
  EXPECT_NEAR(distance(), 0.5f, 1e-3f);
  // The static helpers reach the current world's physics.
  ASSERT_EQ(World::Current(), &world);
  // The old shelf has left kShelf and is off, so New is the collider this mask can find.
  EXPECT_TRUE(Physics::Raycast(from, down, 10, Mask(kShelf), &hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "New");
}

TEST_F(QueryTest, BrokenMeshIsLoggedAndLeftOut) {
  LogCapture log;
  auto* mesh = Make("Bad", {0, 0, 50}, kMesh)->AddComponent<MeshCollider>();
  // Index 7 points past the two vertices, which makes the mesh unusable.
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
  EXPECT_FALSE(physics.Raycast({0.2f, 5, 50.1f}, {0, -1, 0}, 10, Mask(kMesh)));
  EXPECT_TRUE(log.Contains("MeshCollider on 'Bad'"));
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
  // The new mesh edits an existing collider, so it takes a sync before the query sees it. The ray
  // passes at (0.2, 0.2) in the triangle, inside because 0.2 + 0.2 is below 1.
  physics.SyncTransforms();
  EXPECT_TRUE(physics.Raycast({0.2f, 5, 0.2f + 50}, {0, -1, 0}, 10, Mask(kMesh)));
}

}  // namespace
