/*
 * Drives bots through small scenes at a fixed step of 1/60 s and compares their logic frames,
 * positions and events with expected values. A scene spawns a bot from its template or takes back
 * a recycled one; SetDestination records the target on the bot and sends the mover's agent there,
 * and stepping the world then produces the movement that the checks read. Tables whose rows move a
 * bot or change its state build a new BotScene for each row, so every such row starts with its own
 * world and clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/bots/TestBot.h"

namespace botstest {

ENGINE_COMPONENT(TestBotR);

TEST(BotTest, LogicRunsEveryFifteenthFrameCountedFromCreationAndFromEachSpawn) {
  struct Case {
    const char* name;
    int framesBeforeRecycle;  // -1: the bot is fresh
    bool switchOnSecondLogic;
    std::vector<int64_t> logic;  // frames, counted from the spawn
  };
  const Case cases[] = {
      {"fresh bot", -1, false, {15, 30, 45}},
      {"reused bot counts again from 0", 7, false, {15, 30, 45}},
      {"switch inside the logic", -1, true, {15, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    TestBotR* bot = s.Spawn({0, 0, 0});
    // The first visit runs 7 frames and the bot then lies parked for 3. A counter that survived
    // this would run the logic 8 or 5 frames after the new spawn instead of 15.
    if (c.framesBeforeRecycle >= 0) {
      bot->ChangeState<TickStateR>();
      Step(s.w, c.framesBeforeRecycle);
      bot->Recyle();
      Step(s.w, 3);
      ASSERT_EQ(s.Spawn({0, 0, 0}), bot);
    }
    // A reused bot still holds the records of its first visit, which would otherwise be counted
    // with the second.
    bot->logicFrames.clear();
    bot->frameUpdates.clear();
    bot->switchOnSecondLogic = c.switchOnSecondLogic;
    // Taken before the first step, so the first frame after the spawn has number 1.
    const int64_t spawnFrame = s.w.time.frameCount;
    bot->ChangeState<TickStateR>();
    Step(s.w, 45);

    std::vector<int64_t> logic;
    for (int64_t f : bot->logicFrames) logic.push_back(f - spawnFrame);
    EXPECT_EQ(logic, c.logic);
    // Every frame one FrameUpdate: the new state's from the very frame of the switch.
    const size_t before = c.switchOnSecondLogic ? 29 : 45;
    // With the switch in the logic of frame 30, the old state gets frames 1 to 29 and the new one
    // frames 30 to 45, which is 16. This holds only if the logic runs before FrameUpdate within a
    // frame.
    EXPECT_EQ(bot->frameUpdates.size(), before);
    EXPECT_EQ(bot->laterFrameUpdates.size(), 45 - before);
    if (c.switchOnSecondLogic) {
      ASSERT_FALSE(bot->laterFrameUpdates.empty());
      EXPECT_EQ(bot->laterFrameUpdates.front() - spawnFrame, 30);
    }
  }
}

TEST(BotTest, ArrivesWithinTheRootOfStoppingDistanceSquaredPlusOne) {
  struct Case {
    const char* name;
    float stoppingDistance;
    float offset;  // from the target along x
    bool arrived;
  };
  const float root5 = std::sqrt(5.0f);
  const Case cases[] = {
      {"stop 0, on the point", 0, 0, true},
      {"stop 0, just inside 1 m", 0, 0.99f, true},
      {"stop 0, just outside 1 m", 0, 1.01f, false},
      {"stop 2, just inside root 5", 2, root5 - 0.01f, true},
      {"stop 2, just outside root 5", 2, root5 + 0.01f, false},
      {"stop 2, at 2 m", 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    TestBotR* bot = s.Spawn({-5, 0, 0});
    bot->Mover()->SetStopDistance(c.stoppingDistance);
    EXPECT_TRUE(bot->IsReachedTarget()) << "a bot with no destination stands where it should";
    // With the agent off nothing moves; the target still counts.
    bot->Mover()->Active(false);
    bot->SetDestination({-5 + c.offset, 0, 0});
    Step(s.w, 2);
    EXPECT_EQ(bot->transform()->Position(), Vector3(-5, 0, 0));
    EXPECT_EQ(bot->targetMove, Vector3(-5 + c.offset, 0, 0));
    EXPECT_EQ(bot->IsReachedTarget(), c.arrived);
  }
}

TEST(BotTest, AWalkingBotArrivesOnlyNearItsTarget) {
  BotScene s;
  TestBotR* bot = s.Spawn({-10, 0, 0});
  bot->SetDestination({10, 0, 0});
  // Stays -1 until the first frame in which the bot reports arrival. The loop gives up after 600
  // frames, or 10 s, about twice the 5 s that 20 m take at 4 m/s.
  int arrivedAt = -1;
  for (int i = 0; i < 600 && arrivedAt < 0; ++i) {
    s.w.Frame(kStep);
    if (bot->IsReachedTarget()) arrivedAt = i;
  }
  ASSERT_GE(arrivedAt, 0);
  EXPECT_LT(glm::distance(bot->transform()->Position(), Vector3(10, 0, 0)), 1.0f);
  // 19 / 4 × 60 is 285 frames. An earlier arrival would mean that the bot called itself arrived
  // before it had covered the way.
  EXPECT_GT(arrivedAt, static_cast<int>(19 / 4.0f * 60));  // 19 m of the 20 at 4 m/s, at the least
}

TEST(BotTest, CanInteractionAnswersTrueAtMostOncePerCallerInterval) {
  struct Case {
    const char* name;
    float minDelay, maxDelay;
    bool arrivedAtFirstPoll;
    // 0 means that the number depends on the random delays, so only the gaps and a lower limit are
    // checked.
    int expectedTrues;
  };
  const Case cases[] = {
      {"fixed 0.5 s, arrived", 0.5f, 0.5f, true, 6},
      {"fixed 0.5 s, first poll finds it away", 0.5f, 0.5f, false, 5},
      {"random 0.3..0.7 s", 0.3f, 0.7f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    TestBotR* bot = s.Spawn({0, 0, 0});
    bot->Caller.SetTime(c.maxDelay, c.minDelay);
    // The agent stays off so that the bot never leaves the origin, and the destination alone
    // decides whether it has arrived.
    bot->Mover()->Active(false);
    if (!c.arrivedAtFirstPoll) bot->SetDestination({5, 0, 0});
    std::vector<float> trues;
    for (int i = 0; i < 180; ++i) {  // 3 s, polled every frame
      s.w.Frame(kStep);
      if (bot->CanInteraction()) trues.push_back(s.w.time.time);
      if (i == 0) bot->SetDestination({0, 0, 0});  // arrived from now on
    }
    if (c.expectedTrues) {
      EXPECT_EQ(trues.size(), static_cast<size_t>(c.expectedTrues));
    }
    // Holds for the random row too: even with the longest delay of 0.7 s plus a frame each time,
    // answers come at about 0.02, 0.73, 1.45 and 2.17 s.
    ASSERT_GE(trues.size(), 4u);
    // The away poll used up the first interval all the same.
    if (c.arrivedAtFirstPoll) {
      EXPECT_NEAR(trues.front(), kStep, 1e-4f);
    } else {
      EXPECT_GE(trues.front(), c.minDelay);
    }
    for (size_t i = 1; i < trues.size(); ++i) {
      const float gap = trues[i] - trues[i - 1];
      EXPECT_GE(gap, c.minDelay);
      // The interval can run out between two polls, so an answer may come up to one frame late,
      // but never early.
      EXPECT_LE(gap, c.maxDelay + kStep + 1e-4f);
    }
  }
}

// At 3 m/s a target speed of 6 gives 0.5, and one of 1.5 would give 2 and is clamped to 1. A
// target speed of 0 has no quotient; it must read 1 while the bot walks and still 0 while it
// stands.
TEST(BotTest, SpeedPercentIsSpeedOverTargetSpeedClampedToOne) {
  struct Case {
    const char* name;
    float targetSpeed;
    float cruising;  // expected while walking at 3 m/s
  };
  const Case cases[] = {
      {"half", 6, 0.5f},
      {"exactly full", 3, 1},
      {"faster than full: clamped", 1.5f, 1},
      {"no target speed", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    TestBotR* bot = s.Spawn({-10, 0, 0});
    BotMoverR* mover = bot->Mover();
    mover->baseMovementSpeed = 2;
    mover->speedIncrease = 0.25f;
    mover->SetUpgradeLevel(4);  // 2 + 4 × 0.25 = 3 m/s
    mover->targetSpeed = c.targetSpeed;
    EXPECT_EQ(mover->SpeedPercent(), 0);
    bot->SetDestination({10, 0, 0});
    // 180 frames at 3 m/s cover about 9 of the 20 m, so the bot is neither starting up nor slowing
    // down when its speed is read.
    Step(s.w, 180);  // halfway, at full speed
    EXPECT_NEAR(glm::length(mover->Agent()->velocity()), 3, 0.05f);
    // The mover works with the velocity left by the frame before, so it gets one more frame to
    // take in the cruising speed.
    Step(s.w, 1);
    EXPECT_NEAR(mover->SpeedPercent(), c.cruising, 0.02f);
    // About 11 m are left, and 300 frames are enough for 15.
    Step(s.w, 300);
    EXPECT_TRUE(bot->IsReachedTarget());
    EXPECT_EQ(mover->SpeedPercent(), 0);
  }
}

// The events report a condition rather than a change: each frame fires one of the two, so 10
// standing frames give 10 stops.
TEST(BotTest, MoveEventsFireEveryFrameAndStopMoveAddsOneStop) {
  BotScene s;
  TestBotR* bot = s.Spawn({-6, 0, 0});
  BotMoverR* mover = bot->Mover();
  int starts = 0, stops = 0;
  auto a = mover->OnStartMove.Listen([&] { ++starts; });
  auto b = mover->OnStopMove.Listen([&] { ++stops; });

  Step(s.w, 10);  // standing
  EXPECT_EQ(stops, 10);
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(mover->isMoving);

  bot->SetDestination({6, 0, 0});
  int movingFrames = 0;
  for (int i = 0; i < 300; ++i) {
    const int startsBefore = starts;
    s.w.Frame(kStep);
    movingFrames += mover->IsMoving();
    // The flag has to agree with the event fired in the same frame, not with the velocity as it
    // stands after the frame.
    EXPECT_EQ(mover->isMoving, starts > startsBefore);
  }
  EXPECT_EQ(starts + stops, 310);  // one of the two in every frame
  // 12 m take about 180 frames at full speed; 150 leaves room for the bot arriving a little short
  // of the point.
  EXPECT_GT(starts, 150);          // 12 m at 4 m/s
  // The mover reads the velocity the crowd left at the end of the frame before.
  EXPECT_NEAR(starts, movingFrames, 1);
  EXPECT_FALSE(mover->isMoving);

  const int before = stops;
  // Called between frames, so the extra stop comes from StopMove itself and not from the update of
  // a frame.
  mover->StopMove();
  EXPECT_EQ(stops, before + 1);
  // The bot's own hooks hear the same events.
  EXPECT_EQ(bot->startMoves, starts);
  EXPECT_EQ(bot->stopMoves, stops);
}

// The bot starts 90° off and keeps 5/6 of the angle per frame. After 21 frames about 2° are left,
// the limit for an equal rotation, so 18 to 24 frames leave some room on both sides.
TEST(BotTest, RotateTurnsExponentiallyUntilTheBotLooksAtItsTarget) {
  BotScene s;
  TestBotR* bot = s.Spawn({0, 0, 0});
  GameObject* target = s.w.CreateGameObject("Target");
  target->transform()->SetPosition({10, 0, 0});
  const Quaternion want = math::LookRotation({1, 0, 0});
  EXPECT_FALSE(bot->IsLookingTo(target->transform()));
  float last = math::Angle(bot->transform()->Rotation(), want);
  EXPECT_NEAR(last, 90, 0.01f);
  int frames = 0;
  // The limit of 120 frames turns a bot that never gets there into a failed check instead of an
  // endless loop.
  while (!bot->IsLookingTo(target->transform()) && frames < 120) {
    s.w.Frame(kStep);
    bot->LookTo(target->transform());
    const float angle = math::Angle(bot->transform()->Rotation(), want);
    EXPECT_LT(angle, last);
    // Each step closes about a sixth of what is left (frame time × 10).
    EXPECT_NEAR(angle / last, 5.0f / 6.0f, 0.05f);
    last = angle;
    ++frames;
  }
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 24);
  EXPECT_TRUE(bot->IsSameRotation(want));
}

// The turn is measured the short way round: 359° further is only 1° away and counts as the same.
// The bot itself stands at 30°, so the result cannot depend on it having no rotation.
TEST(BotTest, SameRotationMeansWithinTwoDegrees) {
  struct Case {
    float degrees;
    bool same;
  };
  const Case cases[] = {{0, true}, {1.9f, true}, {2.1f, false}, {90, false}, {180, false}, {359, true}};
  BotScene s;
  TestBotR* bot = s.Spawn({0, 0, 0});
  bot->transform()->SetRotation(math::Euler(0, 30, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(bot->IsSameRotation(math::Euler(0, 30 + c.degrees, 0)), c.same);
  }
}

// A bot taken again from the pool must start clean. Here it comes back at the exit where its
// last visit ended, and its spawner gives it its first state half a second later.
TEST(BotTest, ABotTakenAgainFromThePoolStartsClean) {
  BotScene s;
  const Vector3 exit(8, 0, 8);
  // 12 m at 4 m/s take about 3 s, so the visit ends within the 300 frames stepped below.
  TestBotR* bot = s.Spawn(exit + Vector3(-12, 0, 0));
  bot->home = exit;
  bot->ChangeState<WalkHomeStateR>();
  // A call of this visit, still pending when the visit ends.
  int staleCalls = 0;
  // Due after 6 s, while the first visit is over within 5, so only recycling can keep it from
  // running.
  bot->DelayCall(6, [&] { ++staleCalls; });
  Step(s.w, 300);
  ASSERT_FALSE(bot->gameObject()->ActiveSelf()) << "the first visit ends at the exit";
  ASSERT_TRUE(bot->IsInPool());
  EXPECT_EQ(bot->goHomes, 1);

  // Coming back exactly at the old home is the hardest case: a state left over from the first
  // visit would find itself at home and recycle the bot at once.
  ASSERT_EQ(s.Spawn(exit), bot);
  int started = 0;
  bot->DelayCall(0.5f, [&] { ++started; });
  EXPECT_TRUE(bot->StateMachine()->IsIdle());
  EXPECT_TRUE(bot->IsReachedTarget()) << "no destination yet: it stands where it should";

  // 20 frames are a third of a second, still short of the 0.5 s call; the next 20 go past it.
  Step(s.w, 20);  // before the new visit's first state
  EXPECT_TRUE(bot->gameObject()->ActiveSelf()) << "it recycled itself on the old visit's state";
  EXPECT_FALSE(bot->IsInPool());
  EXPECT_EQ(bot->goHomes, 1);
  Step(s.w, 20);
  EXPECT_EQ(started, 1);

  // Its old destination is forgotten too: sent away and back, it walks only where it is told.
  bot->Recyle();
  // Far from the old exit, so a remembered destination would show as the bot walking off.
  ASSERT_EQ(s.Spawn({-8, 0, -8}), bot);
  Step(s.w, 60);
  EXPECT_LT(Flat(bot->transform()->Position(), {-8, 0, -8}), 0.05f);
  Step(s.w, 300);
  // 700 frames, more than 11 s, have passed since the 6 s call was made, so it would have run by
  // now if recycling had not dropped it.
  EXPECT_EQ(staleCalls, 0);
}

TEST(BotTest, AFreshBotPlacedBySpawnCountsAsArrivedWhereItWasPut) {
  BotScene s;
  // A target remembered from the template's place would lie about 28 m from the bot, and it would
  // not count as arrived.
  s.tmpl->transform()->SetPosition({15, 0, 15});  // the template stands elsewhere
  TestBotR* bot = s.Spawn({-5, 0, -5});
  EXPECT_TRUE(bot->IsReachedTarget());
  // Without a delay the very first poll may answer true, so the answer depends only on the
  // arrival.
  bot->Caller.SetTime(0, 0);
  Step(s.w, 1);
  EXPECT_TRUE(bot->CanInteraction());
}

// The bot still records the target, but the mover has to drop every order quietly, whether its
// agent is switched off or no longer exists. The position is compared exactly because not even a
// small drift is allowed.
TEST(BotMoverTest, SetDestinationIsIgnoredWithoutAnActiveAgent) {
  struct Case {
    const char* name;
    void (*prepare)(TestBotR&);
  };
  const Case cases[] = {
      {"agent switched off", [](TestBotR& b) { b.Mover()->Active(false); }},
      {"agent removed", [](TestBotR& b) { b.world().DestroyImmediate(b.Mover()->Agent()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    TestBotR* bot = s.Spawn({-5, 0, 0});
    c.prepare(*bot);
    bot->SetDestination({5, 0, 0});
    bot->Mover()->StopMove();
    bot->Mover()->SetSpeed(3);
    bot->Mover()->SetStopDistance(2);
    Step(s.w, 60);
    EXPECT_EQ(bot->transform()->Position(), Vector3(-5, 0, 0));
    EXPECT_EQ(bot->targetMove, Vector3(5, 0, 0));
    EXPECT_FALSE(bot->Mover()->isMoving);
  }
}

// The push is measured from the bot, away from the other object: 5 m from the origin ends at x =
// 5. In the second row 20 m would end at x = 30, past the edge, so the bot stops at 18.5. Speed
// 1000 and no turning hold for 2 s of real time, after which the callback runs once.
TEST(BotMoverTest, KnockBackPushesAwayShortOfTheEdgeAndRestoresItsSpeedOnRealTime) {
  struct Case {
    const char* name;
    Vector3 bot, other;
    float range;
    Vector3 expected;
  };
  const Case cases[] = {
      {"open ground", {0, 0, 0}, {-2, 0, 0}, 5, {5, 0, 0}},
      {"towards the edge: 1 m short", {10, 0, 0}, {8, 0, 0}, 20, {18.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    // At half speed the game clock would need 240 frames for 2 s, so finishing after 120 shows
    // that real time is used.
    s.w.time.timeScale = 0.5f;
    TestBotR* bot = s.Spawn(c.bot);
    NavMeshAgent* agent = bot->Mover()->Agent();
    // The value that comes back is the 120 stored in originalAngularSpeed, not the 300 in force
    // when the push began.
    agent->angularSpeed = 300;  // changed since creation: the original comes back
    GameObject* other = s.w.CreateGameObject("Other");
    other->transform()->SetPosition(c.other);
    int finished = 0;
    bot->Mover()->KnockBack(other->transform(), c.range, [&] { ++finished; });
    EXPECT_EQ(agent->speed, 1000);
    EXPECT_EQ(agent->angularSpeed, 0);
    Step(s.w, 119);  // just under 2 s of real time (1 s of game time)
    EXPECT_EQ(finished, 0);
    Step(s.w, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(agent->speed, 4);
    EXPECT_EQ(agent->angularSpeed, bot->Mover()->originalAngularSpeed);
    EXPECT_EQ(bot->Mover()->originalAngularSpeed, 120);
    Step(s.w, 240);
    EXPECT_LT(Flat(bot->transform()->Position(), c.expected), 0.3f);
  }
}

}  // namespace botstest
