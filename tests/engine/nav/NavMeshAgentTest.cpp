/*
 * Walks agents over small navigation meshes and checks where they end up, how they get there and
 * what happens when something changes on the way. Each test builds ground and obstacles in a fresh
 * World with the NavTestScene helpers, sets destinations and runs frames of 1/60 s until the
 * agents arrive or a limit is reached. SetDestination only starts a walk: the crowd moves the
 * agents, and their transforms, during the frames. Distances come from an agent radius of 0.5 m,
 * which keeps an agent's centre that far from walls and edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestScene.h"

using namespace navtest;

namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(NavMeshAgentTest, WalksRoundObstaclesAndStopsWithinItsStoppingDistance) {
  struct Case {
    const char* name;
    float stoppingDistance;
    bool obstacle;  // the wall is a NavMeshObstacle rather than a hole in the ground
    float speed;
  };
  const Case cases[] = {
      {"hole, stop on the point", 0, false, 3.5f},
      {"hole, stop 1 m short", 1, false, 3.5f},
      {"obstacle, stop 2.5 m short", 2.5f, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AddGround(w, 40, 40);
    if (c.obstacle)
      AddObstacle(w, {0, 1, 0}, {2, 2, 20});
    else
      AddWall(w, 10);
    NavMeshAgent* bot = AddAgent(w, {-8, 0, 0});
    bot->stoppingDistance = c.stoppingDistance;
    bot->speed = c.speed;
    const Vector3 target(8, 0, 0);
    ASSERT_TRUE(bot->SetDestination(target));
    // The path is not there yet when SetDestination returns; it is found in the frames that
    // follow.
    EXPECT_TRUE(bot->pathPending());

    float fastest = 0;
    bool throughWall = false, facedAway = false;
    int frames = 0;
    // At least one frame runs before arrival is asked about, since the path is still pending at
    // first. The limit of 1200 frames is 20 s.
    for (; frames < 1200 && !(frames > 0 && Arrived(*bot)); ++frames) {
      w.Frame(kStep);
      const Vector3 p = bot->transform()->Position();
      // The obstacle reaches 1 m in x and 10 m in z from the origin, so with its radius the centre
      // should keep to 1.5 and 10.5. The box is 0.1 m smaller to allow for brushing along the
      // wall.
      throughWall |= std::abs(p.x) < 1.4f && std::abs(p.z) < 10.4f;
      const Vector3 v = bot->velocity();
      fastest = std::max(fastest, glm::length(v));
      // Turned towards where it goes (it turns at 120 degrees/s, so give it a moment).
      if (frames > 90 && glm::length(v) > 0.5f * c.speed)
        facedAway |= glm::dot(bot->transform()->Forward(), glm::normalize(v)) < 0.8f;
    }
    // The shortest way is two straight legs round the wall's end: from (-8, 0) to (0, 10.5) to (8,
    // 0), 26.4 m. At 3.5 m/s that is about 7.5 s or 452 frames, giving limits of 678 and 407.
    // Straight through would be 16 m, about 274 frames, and falls below the lower one.
    const float expectedTime = (2 * std::hypot(8.0f, 10.5f) - c.stoppingDistance) / c.speed;
    EXPECT_LT(frames, static_cast<int>(expectedTime * 60 * 1.5f)) << "did not arrive in time";
    EXPECT_GT(frames, static_cast<int>(expectedTime * 60 * 0.9f)) << "cut through the wall";
    EXPECT_FALSE(throughWall);
    EXPECT_FALSE(facedAway);
    EXPECT_LE(fastest, c.speed * 1.01f);
    const float left = Flat(bot->transform()->Position(), target);
    EXPECT_LE(left, c.stoppingDistance + 0.1f);
    // Stopping too early and walking on too far are both failures, so the distance left is held
    // between two limits.
    EXPECT_GE(left, c.stoppingDistance - 0.3f);
    EXPECT_TRUE(bot->hasPath());
    // Standing: it stays where it stopped.
    const Vector3 stop = bot->transform()->Position();
    for (int i = 0; i < 30; ++i) w.Frame(kStep);
    EXPECT_LT(glm::distance(bot->transform()->Position(), stop), 1e-3f);
  }
}

TEST(NavMeshAgentTest, ADestinationOffTheMeshLeadsToTheNearestPointOnIt) {
  struct Case {
    const char* name;
    Vector3 destination;
    int areaMask;
    // Edges and holes keep the agent's centre 0.5 m away: the ground ends at x = 20, giving 19.5,
    // and the rock ends at z = 2, giving 2.5. The seam between land and sea at x = 0 is not an
    // edge, so there the point lies on the seam itself.
    Vector3 expected;
  };
  const Case cases[] = {
      {"past the edge", {60, 0, 2}, NavMesh::AllAreas, {19.5f, 0, 2}},
      {"high above", {5, 25, -5}, NavMesh::AllAreas, {5, 0, -5}},
      {"inside a hole", {-10, 0, 0.5f}, NavMesh::AllAreas, {-10, 0, 2.5f}},
      {"in the sea, walking land only", {6, 0, 3}, NavMesh::AreaMask(NavArea::Land), {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // The two grounds meet at x = 0, land on the left and sea on the right, so only the area mask
    // can keep an agent out of the sea.
    AddGround(w, 20, 20, NavArea::Land, {-10, 0, 0});
    AddGround(w, 20, 20, NavArea::Sea, {10, 0, 0});
    AddSource(w, "Rock", {-10, 1, 0}, {4, 2, 4}, NavArea::NotWalkable);
    NavMeshAgent* bot = AddAgent(w, {-5, 0, -5});
    bot->areaMask = c.areaMask;
    ASSERT_TRUE(bot->SetDestination(c.destination));
    RunUntil(w, 900, [&] { return Arrived(*bot); });
    EXPECT_TRUE(Arrived(*bot));
    EXPECT_LT(Flat(bot->transform()->Position(), c.expected), 0.35f);
    // The agent reports the point it was asked for, not the nearest one it walked to.
    EXPECT_EQ(bot->destination(), c.destination);
  }
}

TEST(NavMeshAgentTest, ManyAgentsSentToOnePointDoNotPileUp) {
  World w;
  AddGround(w, 40, 40);
  std::vector<NavMeshAgent*> bots;
  // Four rows of four, 1.5 m apart, so the agents start clear of each other and any closeness at
  // the end comes from the walk.
  for (int i = 0; i < 16; ++i) {
    bots.push_back(
        AddAgent(w, {-12.0f + static_cast<float>(i % 4) * 1.5f, 0, -3.0f + static_cast<float>(i / 4) * 1.5f}));
    bots.back()->stoppingDistance = 0.5f;
  }
  for (NavMeshAgent* b : bots) b->SetDestination({8, 0, 0});
  for (int i = 0; i < 900; ++i) w.Frame(kStep);
  float closest = 1e9f, farthest = 0;
  for (size_t i = 0; i < bots.size(); ++i) {
    const Vector3 p = bots[i]->transform()->Position();
    farthest = std::max(farthest, Flat(p, {8, 0, 0}));
    // Starting at i + 1 looks at each pair once and keeps an agent from being compared with
    // itself.
    for (size_t j = i + 1; j < bots.size(); ++j) closest = std::min(closest, Flat(p, bots[j]->transform()->Position()));
  }
  EXPECT_GT(closest, 0.9f);   // two radii are 1 m; the crowd lets them press a little
  EXPECT_LT(farthest, 4.0f);  // yet they all gathered round the point
}

// The crowd starts small and grows as agents join, up to the surface's most: agents walking when
// it grows walk on to where they were going, and one past the most is told the crowd is full.
TEST(NavMeshAgentTest, TheCrowdGrowsAsAgentsJoinAndThoseUnderWayArriveAllTheSame) {
  LogCapture quiet;
  World w;
  AddGround(w, 80, 80);
  NavMeshSurface::Of(w).maxAgents = 100;
  std::vector<NavMeshAgent*> bots;
  auto add = [&](int count) {
    for (int n = 0; n < count; ++n) {
      // Counted from the agents already there, so the second batch continues the grid where the
      // first ended: ten to a row, 3 m apart, with 5 m between rows.
      const int i = static_cast<int>(bots.size());
      const Vector3 at(-30.0f + static_cast<float>(i % 10) * 3.0f, 0, -30.0f + static_cast<float>(i / 10) * 5.0f);
      bots.push_back(AddAgent(w, at));
      bots.back()->SetDestination(at + Vector3(20, 0, 0));
    }
  };
  add(40);
  for (int i = 0; i < 60; ++i) w.Frame(kStep);
  // The first agents must still be on their way here, or the growth of the crowd would have no
  // walk to interrupt.
  for (int i = 0; i < 40; ++i) ASSERT_GT(Flat(bots[i]->transform()->Position(), bots[i]->destination()), 0.5f);
  // Makes 110 in all, ten more than the surface allows.
  add(70);  // past the first capacity, and past the most
  RunUntil(w, 1800, [&] {
    return std::all_of(bots.begin(), bots.begin() + 100, [](NavMeshAgent* b) { return Arrived(*b); });
  });
  int placed = 0;
  for (int i = 0; i < 110; ++i) {
    SCOPED_TRACE(i);
    // Places go in the order of joining: the first hundred have one, and the last ten are turned
    // away with a reason in problem().
    if (i < 100) {
      EXPECT_TRUE(bots[i]->isOnNavMesh());
      EXPECT_LT(Flat(bots[i]->transform()->Position(), bots[i]->destination()), 0.5f);
      placed += bots[i]->isOnNavMesh();
    } else {
      EXPECT_FALSE(bots[i]->isOnNavMesh());
      EXPECT_EQ(bots[i]->problem(), "the crowd is full (100 agents)");
    }
  }
  EXPECT_EQ(placed, 100);
}

TEST(NavMeshAgentTest, SwitchedOffItLeavesTheCrowdAndRejoinsWhereItStands) {
  struct Case {
    const char* name;
    // Plain function pointers suffice, as the lambdas below capture nothing and are given the
    // agent as an argument.
    void (*off)(NavMeshAgent&);
    void (*on)(NavMeshAgent&);
  };
  const Case cases[] = {
      {"component", [](NavMeshAgent& a) { a.SetEnabled(false); }, [](NavMeshAgent& a) { a.SetEnabled(true); }},
      {"object (parked)", [](NavMeshAgent& a) { a.gameObject()->SetActive(false); },
       [](NavMeshAgent& a) { a.gameObject()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AddGround(w, 40, 40);
    NavMeshAgent* bot = AddAgent(w, {-8, 0, 0});
    NavMeshAgent* other = AddAgent(w, {-8, 0, 4}, "Other");
    bot->SetDestination({8, 0, 0});
    other->SetDestination({8, 0, 4});
    for (int i = 0; i < 60; ++i) w.Frame(kStep);
    // The walk began at x = -8, so adding 8 gives the distance covered in this first second.
    const float walked = bot->transform()->Position().x + 8;
    EXPECT_GT(walked, 1.0f);

    c.off(*bot);
    // Checked before any frame has run: leaving the crowd and losing the velocity take effect at
    // once.
    EXPECT_FALSE(bot->isOnNavMesh());
    EXPECT_EQ(bot->velocity(), Vector3(0.0f));
    const Vector3 parked = bot->transform()->Position();
    for (int i = 0; i < 30; ++i) w.Frame(kStep);
    // Compared exactly, since nothing should write to the transform while the agent is off.
    EXPECT_EQ(bot->transform()->Position(), parked);

    // Moved while switched off, and half a metre too high. On rejoining, the agent must start from
    // here and not from where it left the crowd, and be set down on the ground.
    bot->transform()->SetPosition({3, 0.5f, -6});
    c.on(*bot);
    w.Frame(kStep);
    ASSERT_TRUE(bot->isOnNavMesh());
    EXPECT_LT(Flat(bot->transform()->Position(), {3, 0, -6}), 0.2f);
    EXPECT_NEAR(bot->transform()->Position().y, 0, 0.05f);
    ASSERT_TRUE(bot->SetDestination({-3, 0, -6}));
    RunUntil(w, 600, [&] { return Arrived(*bot) && Arrived(*other); });
    EXPECT_LT(Flat(bot->transform()->Position(), {-3, 0, -6}), 0.1f);
    // The other agent was walking throughout, and its neighbour's leaving and rejoining must not
    // have cost it its way.
    EXPECT_LT(Flat(other->transform()->Position(), {8, 0, 4}), 0.1f);
  }
}

TEST(NavMeshAgentTest, ObjectsDestroyedOrParkedMidWalkLeaveNothingBehind) {
  World w;
  AddGround(w, 40, 40);
  // Reaches from z = 19 to 31, past the ground's edge at 20, so removing it really changes the
  // mesh.
  GameObject* pier = AddSource(w, "Pier", {0, -0.5f, 25}, {4, 1, 12});
  NavMeshObstacle* door = AddObstacle(w, {0, 1, 10}, {6, 2, 1});
  std::vector<NavMeshAgent*> bots;
  for (int i = 0; i < 5; ++i) {
    bots.push_back(AddAgent(w, {-10.0f + 2.0f * static_cast<float>(i), 0, -10}));
    bots.back()->SetDestination({0, 0, 15});
  }
  for (int i = 0; i < 60; ++i) w.Frame(kStep);
  // Fetched before the agent is destroyed, as bots[1] must not be used afterwards. The object
  // itself stays, and is asked below whether its component has gone.
  GameObject* agentless = bots[1]->gameObject();
  w.Destroy(bots[0]->gameObject());         // a bot
  w.Destroy(bots[1]);                       // an agent alone
  bots[2]->gameObject()->SetActive(false);  // a pooled bot, parked
  w.Destroy(door->gameObject());            // an obstacle
  w.Destroy(pier);                          // and a piece of ground: the mesh is rebuilt
  for (int i = 0; i < 60; ++i) w.Frame(kStep);
  EXPECT_EQ(agentless->GetComponent<NavMeshAgent>(), nullptr);
  // Starts at 3, because 0 and 1 are destroyed and 2 is parked.
  for (int i = 3; i < 5; ++i) {
    EXPECT_TRUE(bots[i]->isOnNavMesh());
    EXPECT_TRUE(bots[i]->hasPath());  // kept its destination across the rebuild
  }
  bots[2]->gameObject()->SetActive(true);
  // The parked agent gets a new destination after its return; the test does not count on the old
  // one.
  bots[2]->SetDestination({5, 0, 5});
  RunUntil(w, 900, [&] { return Arrived(*bots[2]) && Arrived(*bots[3]) && Arrived(*bots[4]); });
  EXPECT_LT(Flat(bots[2]->transform()->Position(), {5, 0, 5}), 0.1f);
  // These two were sent to the same point and cannot both stand on it, which the wide limit allows
  // for.
  for (int i = 3; i < 5; ++i)
    EXPECT_LT(Flat(bots[i]->transform()->Position(), {0, 0, 15}), 1.5f);  // pier gone: its edge
}

TEST(NavMeshAgentTest, StopResumeWarpAndMovesByOthers) {
  LogCapture log;
  World w;
  AddGround(w, 40, 40);
  NavMeshAgent* bot = AddAgent(w, {-8, 0, 0});
  bot->SetDestination({8, 0, 0});
  for (int i = 0; i < 60; ++i) w.Frame(kStep);

  bot->SetStopped(true);
  // One frame lets the stop take effect before the position to hold is noted.
  w.Frame(kStep);
  const Vector3 held = bot->transform()->Position();
  for (int i = 0; i < 30; ++i) w.Frame(kStep);
  EXPECT_EQ(bot->velocity(), Vector3(0.0f));
  EXPECT_LT(glm::distance(bot->transform()->Position(), held), 1e-3f);
  EXPECT_TRUE(bot->hasPath());
  // No new destination is set: stopping keeps the path, and resuming walks on along it.
  bot->SetStopped(false);
  RunUntil(w, 600, [&] { return Arrived(*bot); });
  EXPECT_LT(Flat(bot->transform()->Position(), {8, 0, 0}), 0.1f);

  // A pool or a script moves the transform: the agent carries on from there.
  bot->SetDestination({-8, 0, 8});
  w.Frame(kStep);
  bot->transform()->SetPosition({10, 0, 10});
  // The new position must be taken over by the agent in this frame, not overwritten with where the
  // crowd last had it. The walk then goes on to the same destination.
  w.Frame(kStep);
  EXPECT_LT(Flat(bot->transform()->Position(), {10, 0, 10}), 0.2f);
  RunUntil(w, 600, [&] { return Arrived(*bot); });
  EXPECT_LT(Flat(bot->transform()->Position(), {-8, 0, 8}), 0.1f);

  EXPECT_TRUE(bot->Warp({5, 1, -5}));
  EXPECT_FALSE(bot->hasPath());
  // The height of 1 m is dropped: the agent lands on the mesh at y = 0. The warp also ends the
  // path it had.
  EXPECT_LT(glm::distance(bot->transform()->Position(), {5, 0, -5}), 0.05f);
  // The ground ends 20 m from the origin, so there is no mesh near this point. The warp fails and
  // leaves the agent off the mesh.
  EXPECT_FALSE(bot->Warp({100, 0, 100}));
  EXPECT_FALSE(bot->isOnNavMesh());
  EXPECT_EQ(log.Count("'Bot' cannot move: it is not on the navigation mesh"), 1u) << log.Joined();
  EXPECT_FALSE(bot->SetDestination({0, 0, 0}));
  for (int i = 0; i < 10; ++i) w.Frame(kStep);
  // Neither the refused destination nor ten more frames repeat the message, so a stranded agent
  // does not fill the log.
  EXPECT_EQ(log.Count("'Bot' cannot move"), 1u) << log.Joined();
  // Being off the mesh is not final: a warp to a point on it brings the agent back.
  EXPECT_TRUE(bot->Warp({0, 0, 0}));
  EXPECT_TRUE(bot->isOnNavMesh());
}

}  // namespace
