/*
 * Checks how the mesh is built from the scene's sources and what the static NavMesh queries
 * answer: nearest point, path and raycast. The query tests never ask for a build; the first query
 * makes the mesh, and later ones bring it up to date with sources and obstacles that changed, with
 * no frame needed in between. Tables of cases run against flat ground near the origin, and
 * tolerances allow for the mesh following the geometry approximately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestScene.h"

using namespace navtest;

namespace {

// Every point along the path's segments keeps `clearance` from the rectangle |x| < hx, |z| < hz.
bool PathAvoids(const NavMeshPath& path, float hx, float hz, float clearance) {
  // A path with fewer than two corners has no segment and passes.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 50; ++k) {
      const Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], k / 50.0f);
      // Each term is 0 while the point lies within the rectangle's extent on that axis, so the
      // hypot is the distance to the rectangle, and 0 inside it. The point (1.5, 0, 0) against
      // half sizes 1 and 10 gives 0.5.
      const float dx = std::max(std::abs(p.x) - hx, 0.0f), dz = std::max(std::abs(p.z) - hz, 0.0f);
      if (std::hypot(dx, dz) < clearance) return false;
    }
  return true;
}

float PathLength(const NavMeshPath& path) {
  float d = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) d += glm::distance(path.corners[i - 1], path.corners[i]);
  return d;
}

TEST(NavMeshBuildTest, EmptyOrBrokenGeometryLoadsAndAgentsSayWhyOnce) {
  struct Case {
    const char* name;
    void (*setup)(World&);
    const char* reason;
  };
  const Case cases[] = {
      {"no sources", [](World&) {}, "no walkable geometry"},
      {"only a hole", [](World& w) { AddWall(w, 5); }, "no walkable geometry"},
      {"non-finite placement",
       [](World& w) {
         AddSource(w, "Broken", {NAN, 0, 0}, {10, 1, 10});
       },
       "'Broken' has a non-finite placement"},
      {"too steep",
       [](World& w) {
         GameObject* g = AddSource(w, "Cliff", {0, 0, 0}, {10, 0, 10}, NavArea::Land, NavSourceShape::Plane);
         g->transform()->SetEulerAngles({90, 0, 0});
       },
       "no surface is walkable"},
      {"far too large", [](World& w) { AddGround(w, 1e7f, 10); }, "more than one mesh can cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    World w;
    c.setup(w);
    NavMeshAgent* bot = AddAgent(w, {1, 0, 1});
    bot->SetDestination({4, 0, 4});
    for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60.0f);

    EXPECT_FALSE(NavMeshSurface::Of(w).HasMesh());
    // Thirty frames have run without a mesh, and the failure is logged once.
    EXPECT_EQ(log.Count("[NavMesh] No navigation mesh"), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains(c.reason)) << log.Joined();
    EXPECT_FALSE(bot->isOnNavMesh());
    EXPECT_FALSE(bot->SetDestination({5, 0, 5}));
    w.Frame(1.0f / 60.0f);
    // Counted after a second SetDestination and another frame: the agent does not repeat itself.
    EXPECT_EQ(log.Count("[NavMeshAgent] 'Bot' cannot move: there is no navigation mesh"), 1u) << log.Joined();
    EXPECT_EQ(bot->transform()->Position(), Vector3(1, 0, 1));
    EXPECT_EQ(bot->velocity(), Vector3(0.0f));

    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, &hit, 10, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {4, 0, 4}, NavMesh::AllAreas, &path));
    // A caller can rely on the status even when the query returns false.
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    // A raycast returns true for blocked; with no mesh it is stopped where it starts.
    EXPECT_TRUE(NavMesh::Raycast({1, 0, 1}, {4, 0, 4}, &hit, NavMesh::AllAreas));
    EXPECT_EQ(hit.position, Vector3(1, 0, 1));
  }
}

TEST(NavMeshBuildTest, RebuildsOnlyWhenSourcesChange) {
  World w;
  AddGround(w, 40, 40);
  GameObject* island = AddGround(w, 10, 10, NavArea::Land, {40, 0, 0});
  NavMeshSurface& surface = NavMeshSurface::Of(w);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, &path));
  // The ground ends at x = 20 and the island starts at 35. CalculatePath still returns true, so
  // the status is what tells a partial path.
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  const int builds = surface.BuildCount();
  EXPECT_TRUE(surface.Build());  // nothing changed: the mesh is kept
  EXPECT_EQ(surface.BuildCount(), builds);

  // Spans x from 17.5 to 37.5 and so overlaps both pieces of ground.
  GameObject* bridge = AddSource(w, "Bridge", {27.5f, -0.5f, 0}, {20, 1, 4});
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, &path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // The query itself noticed the new source and rebuilt, as no frame has run.
  EXPECT_EQ(surface.BuildCount(), builds + 1);

  w.Destroy(bridge);
  island->SetActive(false);
  w.Frame(1.0f / 60.0f);
  // Two sources went away, but in one frame, and cost one build.
  EXPECT_EQ(surface.BuildCount(), builds + 2);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, &hit, 3, NavMesh::AllAreas));
}

TEST(NavMeshQueryTest, SamplePositionFindsTheNearestPointOfTheAreas) {
  World w;
  AddGround(w, 20, 20, NavArea::Land, {-10, 0, 0});  // x in [-20, 0]
  AddGround(w, 20, 20, NavArea::Sea, {10, 0, 0});    // x in [0, 20]
  AddSource(w, "Rock", {-10, 1, 0}, {4, 2, 4}, NavArea::NotWalkable);
  const int land = NavMesh::AreaMask(NavArea::Land), sea = NavMesh::AreaMask(NavArea::Sea);
  struct Case {
    const char* name;
    Vector3 p;
    float maxDistance;
    int mask;
    bool found;
    Vector3 expected;
    int expectedMask;
  };
  // From x = 5 the land, ending at 0, is 5 m away: out of reach at 2, found at 6. The rock reaches
  // z = 2 and the mesh keeps the 0.5 m agent radius from it, hence 2.5; the outer edge lies at
  // 19.5 in the same way.
  const Case cases[] = {
      {"above land", {-5, 1, 3}, 2, NavMesh::AllAreas, true, {-5, 0, 3}, land},
      {"on the sea", {5, 0, -3}, 2, NavMesh::AllAreas, true, {5, 0, -3}, sea},
      {"sea point, land only, too far", {5, 0, 0}, 2, land, false, {}, 0},
      {"sea point, land only", {5, 0, 0}, 6, land, true, {0, 0, 0}, land},
      {"inside a hole: its edge, a radius out", {-10, 0, 0.5f}, 4, NavMesh::AllAreas, true, {-10, 0, 2.5f}, land},
      {"beyond the edge", {40, 0, 0}, 5, NavMesh::AllAreas, false, {}, 0},
      {"beyond the edge, in reach", {22, 0, 0}, 5, sea, true, {19.5f, 0, 0}, sea},
      {"negative distance", {-5, 0, 3}, -1, NavMesh::AllAreas, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.p, &hit, c.maxDistance, c.mask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_LT(glm::distance(hit.position, c.expected), 0.3f)
        << hit.position.x << " " << hit.position.y << " " << hit.position.z;
    // Measured in three dimensions from the point asked about: 1 for the case a metre above land.
    EXPECT_NEAR(hit.distance, glm::distance(c.p, hit.position), 1e-4f);
    EXPECT_EQ(hit.mask, c.expectedMask);
  }
}

TEST(NavMeshQueryTest, PathCornersGoRoundWallsAndStopShortOfUnreachablePoints) {
  World w;
  AddGround(w, 40, 40);
  AddWall(w, 10);
  AddGround(w, 10, 10, NavArea::Land, {40, 0, 0});  // an island out of reach
  struct Case {
    const char* name;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
    size_t minCorners, maxCorners;
    Vector3 last;  // where the path ends
  };
  // A straight way has two corners, its start and end, so 3 or more means it bends. The island
  // cannot be reached; its path stops at the mesh's edge at 19.5.
  const Case cases[] = {
      {"round the wall", {-8, 0, 0}, {8, 0, 0}, true, NavMeshPathStatus::Complete, 3, 6, {8, 0, 0}},
      {"in the open", {-8, 0, 12}, {8, 0, 12}, true, NavMeshPathStatus::Complete, 2, 2, {8, 0, 12}},
      {"same point", {3, 0, 3}, {3, 0, 3}, true, NavMeshPathStatus::Complete, 1, 2, {3, 0, 3}},
      {"to the island", {0, 0, 15}, {40, 0, 0}, true, NavMeshPathStatus::Partial, 2, 4, {19.5f, 0, 0}},
      {"from off the mesh", {0, 0, 60}, {8, 0, 0}, false, NavMeshPathStatus::Invalid, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    ASSERT_EQ(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, &path), c.found);
    EXPECT_EQ(path.status, c.status);
    ASSERT_GE(path.corners.size(), c.minCorners);
    ASSERT_LE(path.corners.size(), c.maxCorners);
    // The failed case has no corners, and front() on an empty vector is undefined.
    if (!c.found) continue;
    EXPECT_LT(glm::distance(path.corners.front(), c.from), 0.1f);
    EXPECT_LT(glm::distance(path.corners.back(), c.last), 0.6f);
    // Clear of the wall by the agent radius, but where the mesh cuts its corners a little.
    EXPECT_TRUE(PathAvoids(path, 1, 10, 0.25f));
  }
  NavMeshPath round;
  NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, &round);
  // 26.4 m round the wall, less half a metre for cut corners; straight through would be 16.
  EXPECT_GT(PathLength(round), 2 * std::hypot(8.0f, 10.5f) - 0.5f);  // there is no way through
}

TEST(NavMeshQueryTest, RaycastStopsAtTheEdgesOfTheMesh) {
  World w;
  AddGround(w, 40, 40);
  AddWall(w, 10);
  struct Case {
    const char* name;
    Vector3 from, to;
    bool blocked;
    Vector3 position;
    Vector3 normal;
  };
  // The mesh stops 0.5 m before the wall's face at x = -1, so the ray ends at -1.5, with the
  // normal pointing back towards its start. An open ray ends at `to` with a zero normal, and one
  // starting off the mesh stays at `from`.
  const Case cases[] = {
      {"open ground", {-8, 0, 12}, {8, 0, 12}, false, {8, 0, 12}, {0, 0, 0}},
      {"into the wall", {-8, 0, 0}, {8, 0, 0}, true, {-1.5f, 0, 0}, {-1, 0, 0}},
      {"off the far edge", {10, 0, 5}, {30, 0, 5}, true, {19.5f, 0, 5}, {-1, 0, 0}},
      {"source off the mesh", {0, 0, 60}, {0, 0, 0}, true, {0, 0, 60}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::Raycast(c.from, c.to, &hit, NavMesh::AllAreas), c.blocked);
    EXPECT_EQ(hit.hit, c.blocked);
    EXPECT_LT(glm::distance(hit.position, c.position), 0.3f) << hit.position.x << " " << hit.position.z;
    EXPECT_LT(glm::distance(hit.normal, c.normal), 0.05f);
  }
}

TEST(NavMeshQueryTest, ObstaclesCarveWhileEnabledAndFollowTheirTransform) {
  struct Case {
    const char* name;
    NavObstacleShape shape;
    Vector3 size;
    float radius;
    float yaw;
    std::vector<Vector3> inside, outside;  // off and on the mesh while it is carved
    Vector3 from, to;                      // a straight line through it
  };
  // Turned by 45 degrees the long side runs along x = z: (3, 0, 3), 4.24 m along it, lies within
  // the half length of 8, while (3, 0, -3) is 4.24 m across it, well past the half width of 1.
  const Case cases[] = {
      {"box",
       NavObstacleShape::Box,
       {2, 2, 16},
       0,
       0,
       {{0, 0, 5}, {0.5f, 0, -7}},
       {{3, 0, 0}, {0, 0, 10}},
       {-6, 0, 0},
       {6, 0, 0}},
      {"box turned 45 degrees",
       NavObstacleShape::Box,
       {2, 2, 16},
       0,
       45,
       {{3, 0, 3}, {-4, 0, -4}},
       {{3, 0, -3}, {-3, 0, 3}},
       {-5, 0, 5},
       {5, 0, -5}},
      {"capsule",
       NavObstacleShape::Capsule,
       {},
       2,
       0,
       {{1.5f, 0, 0}, {0, 0, -1.5f}},
       {{3, 0, 0}, {2, 0, 2}},
       {-6, 0, 0},
       {6, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AddGround(w, 30, 30);
    NavMeshObstacle* o = AddObstacle(w, {0, 1, 0}, c.size);
    o->shape = c.shape;
    o->radius = c.radius;
    o->height = 2;
    o->transform()->SetEulerAngles({0, c.yaw, 0});
    // The 0.3 m reach is short, so that a point inside a hole does not find the hole's rim: (0.5,
    // 0, -7) is 1 m from the rim at x = 1.5.
    auto onMesh = [](Vector3 p) { return NavMesh::SamplePosition(p, nullptr, 0.3f, NavMesh::AllAreas); };
    auto corners = [&] {
      NavMeshPath path;
      EXPECT_TRUE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, &path));
      return path.corners.size();
    };
    // Outside points stay on the mesh in both states; the inside points and the number of corners
    // are what change.
    auto expectCarved = [&](bool carved) {
      for (Vector3 p : c.inside) EXPECT_EQ(onMesh(p), !carved) << p.x << " " << p.z;
      for (Vector3 p : c.outside) EXPECT_TRUE(onMesh(p)) << p.x << " " << p.z;
      if (carved)
        EXPECT_GE(corners(), 3u);
      else
        EXPECT_EQ(corners(), 2u);
      // Compared with the obstacle's own state, not with `carved`: in the last call it is enabled
      // and carved, but lies off the ground.
      EXPECT_EQ(o->IsCarved(), o->IsActiveAndEnabled());  // queries bring the carve up to date
    };
    expectCarved(true);
    o->SetEnabled(false);
    expectCarved(false);
    o->SetEnabled(true);
    expectCarved(true);
    o->transform()->SetPosition({0, 1, 40});  // moved off the ground: nothing in the way any more
    expectCarved(false);
  }
}

}  // namespace
