#include <gtest/gtest.h>

#include <cmath>

#include "foundation/common/NavAreaExtension.h"
#include "tests/game/bots/BotTestScene.h"

namespace botstest {

namespace nav = KeloExtension::NavAreaExtension;

// 40 x 40 m of land round the origin with a 20 m wall at x = 0, a strip of sea to the east
// (x 20..30) and a separate island far to the north.
struct NavAreaTest : ::testing::Test {
  LogCapture quiet;
  World w;
  void SetUp() override {
    AddGround(w, 40, 40);
    AddWall(w, 0, 10);
    AddSource(w, {25, -0.5f, 0}, {10, 1, 40}, NavArea::Sea);
    AddGround(w, 10, 10, {0, 0, 60});
    NavMeshSurface::Of(w).Build();
  }
  Transform* At(Vector3 p, const char* name = "Point") {
    GameObject* g = w.CreateGameObject(name);
    g->transform()->SetPosition(p);
    return g->transform();
  }
};

TEST_F(NavAreaTest, PathMagnitudeFollowsTheCornersOfTheWayThere) {
  struct Case {
    const char* name;
    Vector3 from, to;
    float expected, tolerance;
  };
  // Round the wall: two legs over its end, 0.5 m (the agent radius) past the corner.
  const float round = 2 * std::hypot(8.0f - 1.5f, 10.5f) + 3;
  const Case cases[] = {
      {"straight", {-15, 0, -15}, {-5, 0, -15}, 10, 0.05f},
      {"round the wall", {-8, 0, 0}, {8, 0, 0}, round, 1.0f},
      {"onto itself", {-8, 0, 0}, {-8, 0, 0}, 0, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(nav::TotalNavAreaPathMagnitude(At(c.from), c.to), c.expected, c.tolerance);
  }
  // The island: no path leads there, only part of the way, to the north shore.
  float length = -1;
  EXPECT_FALSE(nav::TryGetPathMagnitude({-8, 0, 0}, {0, 0, 60}, &length));
  EXPECT_GT(length, 20);
  EXPECT_EQ(nav::TotalNavAreaPathMagnitude(At({-8, 0, 0}), {0, 0, 60}), length);
  EXPECT_TRUE(nav::TryGetPathMagnitude({-8, 0, 0}, {-8, 0, 0}, &length));
  EXPECT_NEAR(length, 0, 0.01f);
  EXPECT_EQ(nav::TotalNavAreaPathMagnitude(nullptr, {0, 0, 0}), 0);
}

TEST_F(NavAreaTest, ReachablePositionIsTheNearestLandPointWithinTheRadius) {
  struct Case {
    const char* name;
    Vector3 position;
    float radius;
    Vector3 expected;
  };
  const Case cases[] = {
      {"on the ground", {-5, 0, 5}, 2, {-5, 0, 5}},
      {"above the ground", {-5, 1.5f, 5}, 2, {-5, 0, 5}},
      {"inside the wall", {-0.5f, 0, 0}, 3, {-1.5f, 0, 0}},
      {"in the sea, which is not walkable ground", {21, 0, 0}, 3, {20, 0, 0}},
      {"nothing within the radius: the point itself", {0, 0, 35}, 2, {0, 0, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 p = nav::GetReachablePosition(c.position, c.radius);
    EXPECT_LT(glm::distance(p, c.expected), 0.3f) << p.x << ", " << p.y << ", " << p.z;
  }
}

TEST_F(NavAreaTest, MovablePointStopsAtTheMeshEdgeOrGoesThirtyMetres) {
  struct Case {
    const char* name;
    Vector3 from, direction, expected;
  };
  const Case cases[] = {
      {"into the wall", {-8, 0, 0}, {1, 0, 0}, {-1.5f, 0, 0}},
      {"unnormalised direction", {-8, 0, 0}, {4, 0, 0}, {-1.5f, 0, 0}},
      {"open ground, then sea: 30 m", {-15, 0, 15}, {1, 0, 0}, {15, 0, 15}},
      {"off the south edge", {-15, 0, -15}, {0, 0, -1}, {-15, 0, -19.5f}},
      {"no direction: where it stands", {-15, 0, -15}, {0, 0, 0}, {-15, 0, -15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 p = nav::GetMovablePoint(At(c.from), c.direction);
    EXPECT_LT(Flat(p, c.expected), 0.3f) << p.x << ", " << p.z;
  }
}

TEST_F(NavAreaTest, MovablePointsFanOutFromForwardInNineDegreeSteps) {
  // In the open middle of the western half, facing forward: casts of 30 m hit the borders.
  Transform* t = At({-10, 0, -5});
  const std::vector<Vector3> points = nav::GetMovablePoints(t);
  ASSERT_EQ(points.size(), 41u);
  auto bearing = [&](const Vector3& p) {  // degrees from +z towards +x
    return std::atan2(p.x - t->Position().x, p.z - t->Position().z) * math::Rad2Deg;
  };
  EXPECT_NEAR(bearing(points[0]), 0, 0.5f);
  for (int i = 1; i <= 19; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(bearing(points[2 * i - 1]), -9.0f * i, 0.5f);
    EXPECT_NEAR(bearing(points[2 * i]), 9.0f * i, 0.5f);
  }
  EXPECT_LT(glm::distance(points[39], points[40]), 0.05f);  // -180 and +180 meet
  EXPECT_NEAR(points[0].z, 19.5f, 0.3f);                    // forward ends at the north border
}

TEST_F(NavAreaTest, FurthestInNavMeasuresByPathAndEmptiesTheList) {
  Transform* target = At({-8, 0, 0});
  // Straight-line distances rank these the other way round: the wall makes the near one far.
  std::vector<Vector3> points{{-8, 0, 12}, {4, 0, 0}, {-12, 0, 0}};
  EXPECT_EQ(nav::GetFurthestInNav(points, target), Vector3(4, 0, 0));
  EXPECT_TRUE(points.empty());
  std::vector<Vector3> none;
  EXPECT_EQ(nav::GetFurthestInNav(none, target), Vector3(0.0f));
}

TEST_F(NavAreaTest, NearestInNavMeasuresByPathAndPassesOverWhatNoPathReaches) {
  Transform* target = At({-3, 0, 0});
  Transform* behindWall = At({3, 0, 0}, "behind the wall");  // 6 m as the crow flies
  Transform* sameSide = At({-3, 0, 12}, "same side");         // 12 m, but straight
  Transform* twin = At({-3, 0, -12}, "twin");                 // as far as sameSide
  Transform* island = At({0, 0, 60}, "island");
  struct Case {
    const char* name;
    std::vector<Transform*> list;
    Transform* expected;
  };
  const Case cases[] = {
      {"path beats straight line", {behindWall, sameSide}, sameSide},
      {"a tie keeps the earlier", {twin, sameSide}, twin},
      {"unreachable is passed over", {island, behindWall}, behindWall},
      {"only unreachable", {island}, nullptr},
      {"empty", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nav::GetNearestInNav(c.list, target), c.expected);
  }
}

}  // namespace botstest
