#include <cmath>

#include "SeaLifeFixture.h"
#include "engine/core/Log.h"

namespace {

class FishPoolTest : public SeaLifeFixture {};

TEST_F(FishPoolTest, BoundsAreStrictOnXAndZAndIgnoreHeight) {
  // One box of 10 x 2 x 6 centred 1 to the right of a pool at (100, 0, 50).
  FishPoolR* pool = MakePool({100, 0, 50}, {{{1, 0, 0}, {10, 2, 6}}});
  struct Case {
    engine::Vector3 point;
    bool inside;
  };
  const Case cases[] = {
      {{101, 0, 50}, true},      // the centre
      {{105.9f, 0, 52.9f}, true},  // just inside a corner
      {{106, 0, 50}, false},     // exactly on the +x side
      {{96, 0, 50}, false},      // exactly on the -x side
      {{101, 0, 53}, false},     // exactly on the +z side
      {{101, 40, 50}, true},     // far above: the height is not tested
      {{101, -40, 50}, true},    // far below
      {{107, 0, 50}, false},     // outside on x
  };
  for (const Case& c : cases)
    EXPECT_EQ(pool->IsInBound(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST_F(FishPoolTest, BoundsFollowThePoolsRotationAndTestEveryBox) {
  FishPoolR* pool = MakePool({0, 0, 0}, {{{0, 0, 0}, {10, 1, 2}}, {{0, 0, 20}, {2, 1, 2}}});
  EXPECT_TRUE(pool->IsInBound({4, 0, 0}));
  EXPECT_TRUE(pool->IsInBound({0, 0, 20.5f}));  // only the second box holds it
  pool->transform()->SetEulerAngles({0, 90, 0});
  EXPECT_FALSE(pool->IsInBound({4, 0, 0}));  // the long side now runs along z
  EXPECT_TRUE(pool->IsInBound({0, 0, 4}));
}

TEST_F(FishPoolTest, RandomPointsStayInTheirBoxAndFavourTheLargerBox) {
  // Weights are the lengths of the sizes: 3 (1, 2, 2) against 9 (1, 4, 8).
  FishPoolR* pool = MakePool({0, 0, 0}, {{{-50, 0, 0}, {1, 2, 2}}, {{50, 0, 0}, {1, 4, 8}}});
  int small = 0, large = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const engine::Vector3 p = pool->GetRandomPoint();
    if (std::fabs(p.x + 50) <= 0.5f && std::fabs(p.y) <= 1 && std::fabs(p.z) <= 1) ++small;
    else if (std::fabs(p.x - 50) <= 0.5f && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 4) ++large;
  }
  EXPECT_EQ(small + large, n);  // every point lies inside one of the boxes
  EXPECT_NEAR(static_cast<double>(small) / n, 3.0 / 12.0, 0.03);
}

TEST_F(FishPoolTest, NearestBackPositionIsTheNearestBoxCentreEarlierOnATie) {
  FishPoolR* pool = MakePool({10, 0, 0}, {{{-5, 0, 0}, {2, 2, 2}}, {{5, 0, 0}, {2, 2, 2}}, {{0, 0, 9}, {2, 2, 2}}});
  // Rotation and scale of the pool are not applied to the reference points.
  pool->transform()->SetEulerAngles({0, 90, 0});
  pool->transform()->SetLocalScale({3, 3, 3});
  struct Case {
    engine::Vector3 from, expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {5, 0, 0}},
      {{30, 0, 0}, {15, 0, 0}},
      {{10, 0, 0}, {5, 0, 0}},   // equally far from the first two: the first wins
      {{10, 0, 30}, {10, 0, 9}},
  };
  for (const Case& c : cases) {
    const engine::Vector3 back = pool->GetNearestBackPosition(c.from);
    EXPECT_FLOAT_EQ(back.x, c.expected.x);
    EXPECT_FLOAT_EQ(back.z, c.expected.z);
  }
}

TEST_F(FishPoolTest, APoolWithoutBoxesUsesItsOwnPositionAndLogsOnce) {
  engine::LogCapture log;
  FishPoolR* pool = MakePool({7, 1, 3}, {});
  for (int i = 0; i < 3; ++i) {
    const engine::Vector3 p = pool->GetRandomPoint();
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.z, 3);
    EXPECT_FALSE(pool->IsInBound({7, 1, 3}));
    EXPECT_FLOAT_EQ(pool->GetNearestBackPosition({0, 0, 0}).x, 7);
  }
  EXPECT_EQ(log.Count("no box colliders"), 1u);
}

TEST_F(FishPoolTest, BoxesAreSwitchedOffAndTheSurfaceGivesTheHeight) {
  FishPoolR* pool = MakePool({0, 0, 0}, {{{0, 0, 0}, {4, 4, 4}}}, -0.45f);
  ASSERT_EQ(pool->Colliders().size(), 1u);
  EXPECT_FALSE(pool->Colliders()[0]->enabled());
  EXPECT_FLOAT_EQ(pool->SurfaceHeight(), -0.45f);
}

}  // namespace
