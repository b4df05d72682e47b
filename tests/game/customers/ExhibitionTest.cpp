// The exhibition hall: who comes, the queue and its slots, admission in order up to
// maxViewingCustomer, and a hall that lacks its points.
#include <gtest/gtest.h>

#include "game/bots/VisitorStates.h"
#include "tests/game/customers/CustomerFixture.h"

namespace customertest {

class ExhibitionTest : public CustomerFixture {};

TEST_F(ExhibitionTest, TwoAreLetInAtSuccessiveChecksTheQueueMovesUpAndTheThirdWaitsForOneToLeave) {
  Hall(/*slots=*/5);
  Build();
  NoAutoSpawn();
  std::vector<VisitorBotR*> v;
  // Five visitors fill the five slots exactly, and v keeps the order of arrival against which
  // everything below is compared.
  for (int i = 0; i < 5; ++i) v.push_back(hall->SpawnCustomer());
  ASSERT_EQ(hall->QueueLength(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(hall->QueuedAt(i), v[i]);
    EXPECT_LT(engine::math::Magnitude(v[i]->targetMove - hall->queuePositions[i]->Position()), 0.01f) << "slot " << i;
  }
  // Admissions, as they happen, one per check at most.
  std::vector<VisitorBotR*> admitted;
  std::vector<int64_t> admittedAt;
  // Notes each visitor the first time it is seen viewing, with the frame number. It has to run
  // every frame, or two admissions in different frames would be recorded as one moment.
  auto watchAdmissions = [&] {
    for (VisitorBotR* x : v)
      if (hall->IsViewing(x) && std::find(admitted.begin(), admitted.end(), x) == admitted.end()) {
        admitted.push_back(x);
        admittedAt.push_back(world.time.frameCount);
      }
  };
  ASSERT_TRUE(RunUntil([&] { watchAdmissions(); return admitted.size() == 2; }, 30));
  EXPECT_EQ(admitted, (std::vector<VisitorBotR*>{v[0], v[1]}));
  // The second entry must fall in a later frame, which fails if one check lets in two visitors
  // together.
  EXPECT_GT(admittedAt[1], admittedAt[0]) << "one per check";
  EXPECT_EQ(hall->QueueLength(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // With the first two gone, v[2] holds slot 0, v[3] slot 1 and v[4] slot 2, and each has its
    // new slot as target.
    EXPECT_EQ(hall->QueuedAt(i), v[i + 2]);
    EXPECT_LT(engine::math::Magnitude(v[i + 2]->targetMove - hall->queuePositions[i]->Position()), 0.01f) << "moved up to " << i;
  }
  // Nobody else while two are inside.
  for (int i = 0; i < 300 && !(v[0]->StateMachine()->IsIn<VisitorGoHomeStateR>() ||
                               v[1]->StateMachine()->IsIn<VisitorGoHomeStateR>()); ++i) {
    world.Frame(kFrame);
    watchAdmissions();
    ASSERT_EQ(admitted.size(), 2u);
  }
  // The time limit is longer than before since a whole visit has to finish before a place becomes
  // free.
  ASSERT_TRUE(RunUntil([&] { watchAdmissions(); return admitted.size() == 3; }, 120));
  EXPECT_EQ(admitted[2], v[2]);
  EXPECT_LE(hall->ViewingCount(), 2u);
}

TEST_F(ExhibitionTest, VisitorsComeOnlyWhileATankHoldsCreaturesAndTheQueueHasRoom) {
  Hall(/*slots=*/3, /*fish=*/0);
  hall->maxViewingCustomer = 0;  // nobody goes in: the queue fills
  Build();
  Seconds(10);
  EXPECT_EQ(hall->QueueLength(), 0u) << "empty tanks draw nobody";
  // Only the saved count is changed, and the hall has to notice it by itself at its next checks.
  prefs->SetInt("FishCounttank", 2);
  Seconds(10);
  EXPECT_EQ(hall->QueueLength(), 3u) << "one per slot";
  // The count decides who comes, not who stays, so emptying the tank must not shorten the queue.
  prefs->SetInt("FishCounttank", 0);
  Seconds(3);
  EXPECT_EQ(hall->QueueLength(), 3u) << "those queued stay";
}

TEST_F(ExhibitionTest, AHallWithoutItsPointsSaysSoOnceAndSpawnsNobody) {
  struct Case {
    const char* name;
    void (*strip)(ExhibitionTankManagerR*);
    const char* missing;
  };
  // The second row keeps the list's length and only nulls one entry, so a hall that merely tested
  // for an empty list would fail it.
  const Case cases[] = {
      {"no queue slots", [](ExhibitionTankManagerR* h) { h->queuePositions.clear(); }, "queuePositions"},
      {"a dead queue slot", [](ExhibitionTankManagerR* h) { h->queuePositions[1] = nullptr; }, "queuePositions"},
      {"no way home", [](ExhibitionTankManagerR* h) { h->goHomePosition = nullptr; }, "goHomePosition"},
      {"no viewing points", [](ExhibitionTankManagerR* h) { h->visitPositions.clear(); }, "visitPositions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, otherwise the queuePositions message of the first row would be
    // counted again in the second.
    quiet.Clear();
    Hall();
    // The point is removed before Build(), so that the hall never runs a frame with complete
    // points.
    c.strip(hall);
    Build();
    Seconds(5);
    EXPECT_EQ(hall->QueueLength(), 0u);
    // A call by hand is refused as well, and it must not add a second message to the one from the
    // five seconds before.
    EXPECT_EQ(hall->SpawnCustomer(), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<VisitorBotR>().empty());
    EXPECT_EQ(quiet.Count(std::string("lacks ") + c.missing), 1u);
    // Hall() overwrites the pointer, so the old hall is removed first; left alive it would go on
    // adding to the next case's counts.
    world.Destroy(hall->gameObject());
    Frames(1);
  }
}

TEST_F(ExhibitionTest, WithoutTanksOfItsOwnTheHallWatchesTheTankManagersTanks) {
  hall = world.CreateGameObject("Hall")->AddComponent<ExhibitionTankManagerR>();
  // Made outside the hall's hierarchy, so the hall can only come to it through the tank manager.
  FishTankR* other = Tank("elsewhere");
  engine::GameObject* m = Child("Tank Manager", nullptr);
  m->AddComponent<TankManagerR>();
  Build();
  Frames(1);
  // The check is called by hand to make the hall look for its tanks before the list is read.
  hall->CheckSpawn();
  ASSERT_EQ(hall->Tanks().size(), 1u);
  EXPECT_EQ(hall->Tanks()[0].Get(), other);
  EXPECT_FALSE(hall->HasLengendFish());
  // The answer follows the saved count directly, with no frame or new check in between.
  prefs->SetInt("FishCountelsewhere", 1);
  EXPECT_TRUE(hall->HasLengendFish());
}

TEST_F(ExhibitionTest, WithoutTanksOfItsOwnNorATankManagerTheHallWatchesTheScenesTanks) {
  hall = world.CreateGameObject("Hall")->AddComponent<ExhibitionTankManagerR>();
  FishTankR* a = Tank("a");
  FishTankR* b = Tank("b");
  Build();
  Frames(1);
  hall->CheckSpawn();
  ASSERT_EQ(hall->Tanks().size(), 2u);
  // The tanks are expected in the order in which they were created.
  EXPECT_EQ(hall->Tanks()[0].Get(), a);
  EXPECT_EQ(hall->Tanks()[1].Get(), b);
}

}  // namespace customertest
