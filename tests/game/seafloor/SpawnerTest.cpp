/*
 * Checks how spawners fill their spots over time: the quota for the level, the pace, the refill
 * after collecting, and the creatures' links to their spots. Each test sets the level or the kind
 * first, makes a spawner with a fixed interval, lets simulated time pass and counts what lies on
 * the floor. A level change takes two steps, SetLevel for the value and then OnLevelUp to tell the
 * listeners.
 */
#include <set>

#include "tests/game/seafloor/SeaFloorFixture.h"

namespace {

class SpawnerTest : public SeaFloorFixture {};

TEST_F(SpawnerTest, TheQuotaFollowsTheLevelWithTheLastEntryForHigherLevels) {
  struct Case {
    std::vector<int> quotas;
    int level;
    int max;
  };
  // Level 9 is past the end of {2, 3, 5} and takes the last entry, 5; an empty list gives 3 at any
  // level. Six spots leave room for the largest quota.
  const Case cases[] = {{{2, 3, 5}, 0, 2}, {{2, 3, 5}, 1, 3}, {{2, 3, 5}, 2, 5}, {{2, 3, 5}, 9, 5}, {{}, 0, 3}, {{}, 7, 3}};
  for (const Case& c : cases) {
    DataManagerR::SetLevel(c.level);
    StaticMarinerSpawnerR* s = MakeSpawner(6, c.quotas, 0.1f);
    Seconds(2);
    EXPECT_EQ(s->Max(), c.max) << "level " << c.level;
    EXPECT_EQ(Lying(*s).size(), static_cast<size_t>(c.max)) << "level " << c.level;
    world.DestroyImmediate(s->gameObject());
  }
}

TEST_F(SpawnerTest, ALevelUpRaisesTheQuotaAtOnce) {
  DataManagerR::SetLevel(0);
  StaticMarinerSpawnerR* s = MakeSpawner(6, {2, 4}, 0.1f);
  Seconds(1);
  EXPECT_EQ(Lying(*s).size(), 2u);
  DataManagerR::SetLevel(1);
  DataManagerR::OnLevelUp();
  Seconds(1);
  EXPECT_EQ(Lying(*s).size(), 4u);
}

TEST_F(SpawnerTest, CreaturesAppearOneByOneAndComeBackOnlyOnceAllAreCollected) {
  StaticMarinerSpawnerR* s = MakeSpawner(5, {}, 1);
  // Samples fall at 0.5, 1.5 and 2.5 s, midway between spawns a second apart, so a frame more or
  // less cannot change the count. The first creature does not wait a full interval.
  Seconds(0.5f);
  EXPECT_EQ(Lying(*s).size(), 1u);
  Seconds(1);
  EXPECT_EQ(Lying(*s).size(), 2u);
  Seconds(1);
  EXPECT_EQ(Lying(*s).size(), 3u);
  Seconds(3);
  ASSERT_EQ(Lying(*s).size(), 3u);

  Lying(*s)[0]->BeCatched();
  Seconds(3);
  EXPECT_EQ(Lying(*s).size(), 2u) << "a cycle spawns no more until all are collected";
  EXPECT_EQ(s->ObjCount(), 2);
  // Index 0 twice is right: each call lists afresh, and the creature just collected is gone from
  // it.
  Lying(*s)[0]->BeCatched();
  Lying(*s)[0]->BeCatched();
  EXPECT_EQ(s->SpawnCount(), 0);
  // Each collection restarts the interval: nothing before a full second has passed.
  Seconds(0.8f);
  EXPECT_EQ(Lying(*s).size(), 0u);
  // 1.2 s after the last collection, so the interval of 1 s has passed.
  Seconds(0.4f);
  EXPECT_EQ(Lying(*s).size(), 1u);
}

TEST_F(SpawnerTest, AQuotaAboveTheFreeSpotsFillsOnlyTheFreeSpots) {
  StaticMarinerSpawnerR* s = MakeSpawner(3, {5}, 0.1f);
  Seconds(3);
  const std::vector<StaticMarinerR*> lying = Lying(*s);
  EXPECT_EQ(lying.size(), 3u);
  EXPECT_EQ(s->ObjCount(), 3);
  // The set drops duplicates, so a creature held by two spots would make it smaller than 3.
  EXPECT_EQ(std::set<StaticMarinerR*>(lying.begin(), lying.end()).size(), 3u) << "one creature a spot";
  for (StaticMarinerR* c : lying) EXPECT_EQ(c->Container()->Mariner(), c);
  // Collecting all of them lets a new cycle begin.
  for (StaticMarinerR* c : lying) c->BeCatched();
  Seconds(1);
  EXPECT_EQ(Lying(*s).size(), 3u);
}

TEST_F(SpawnerTest, ALockedKindShowsNoProgressPointUntilTheLevelOpensIt) {
  // The creature still spawns at level 1; only its progress point stays off. The level-up must
  // switch it on at once, since no frame runs before the last checks.
  kind->LockLevel = 2;
  DataManagerR::SetLevel(1);
  StaticMarinerSpawnerR* s = MakeSpawner(1, {1}, 0.1f);
  Seconds(1);
  ASSERT_EQ(Lying(*s).size(), 1u);
  StaticMarinerR* c = Lying(*s)[0];
  EXPECT_FALSE(c->IsActiving());
  EXPECT_FALSE(c->ProgressPoint()->gameObject()->ActiveSelf());
  DataManagerR::SetLevel(2);
  DataManagerR::OnLevelUp();
  EXPECT_TRUE(c->IsActiving());
  EXPECT_TRUE(c->ProgressPoint()->gameObject()->ActiveSelf());
  EXPECT_TRUE(c->ProgressPoint()->IsActiving());
}

TEST_F(SpawnerTest, MovingToAnotherSpotFreesTheOldOne) {
  StaticMarinerSpawnerR* s = MakeSpawner(2, {1}, 0.1f);
  Seconds(0.5f);
  ASSERT_EQ(Lying(*s).size(), 1u);
  StaticMarinerR* c = Lying(*s)[0];
  // Takes whichever of the two spots is free, so the test does not depend on the spawner's choice.
  StaticMarinerContainerR* other = s->containers[0]->HasMariner() ? s->containers[1].Get() : s->containers[0].Get();
  c->SetContainer(other);
  // Were the old spot not freed, the same creature would be listed twice.
  EXPECT_EQ(Lying(*s).size(), 1u);
  EXPECT_EQ(other->Mariner(), c);
  EXPECT_EQ(c->transform()->Position(), other->transform()->Position());
}

TEST_F(SpawnerTest, TheStoredSpotNearestTheFocusIsTheOneTheTutorialPointsAt) {
  StaticMarinerSpawnerR* s = MakeSpawner(4, {4}, 0.05f);
  EXPECT_EQ(s->GetStoredContainer(), nullptr);
  Seconds(1);
  // No map manager: distances are taken from the spawner, which stands at the origin.
  StaticMarinerContainerR* nearest = s->GetStoredContainer();
  // Squared distances from the origin to the spots (i, -2, 30) are 904, 905, 908 and 913, so spot
  // 0 is nearest.
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(nearest, s->containers[0].Get());
}

TEST_F(SpawnerTest, ADestroyedCreatureNoLongerHearsLevelUps) {
  // Counted before the spawner exists, so its own listener and those of its creatures must all be
  // gone for the numbers to match again.
  const size_t before = DataManagerR::OnLevelUp.Count();
  StaticMarinerSpawnerR* s = MakeSpawner(2, {2}, 0.1f);
  Seconds(1);
  EXPECT_GT(DataManagerR::OnLevelUp.Count(), before);
  world.DestroyImmediate(s->gameObject());
  EXPECT_EQ(DataManagerR::OnLevelUp.Count(), before);
  DataManagerR::OnLevelUp();  // nothing left to reach
}

}  // namespace
