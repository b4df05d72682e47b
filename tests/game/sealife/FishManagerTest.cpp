/*
 * Checks how a manager keeps its pool stocked. The player level picks a quota, creatures are added
 * one a frame until it is met, and a catch takes a creature off the list at once so that a later
 * frame can replace it. Creatures pushed in by hand join the same list and may exceed the quota.
 * The player level is shared static state, so tests that depend on it set it before they build a
 * manager.
 */
#include <algorithm>

#include "SeaLifeFixture.h"
#include "engine/core/Log.h"

namespace {

class FishManagerTest : public SeaLifeFixture {
 protected:
  // The quota is quotas[level - activeLevel], held at the last entry for higher levels and 0 below
  // activeLevel.
  FishManagerR* Stocked(int activeLevel, std::vector<int> quotas) {
    return MakeManager({0, -1, 40}, {{{0, 0, 0}, {20, 2, 20}}}, activeLevel, std::move(quotas));
  }
};

TEST_F(FishManagerTest, QuotaFollowsTheLevelFromTheActiveLevel) {
  struct Case {
    int level, expected;
  };
  // With active level 3, level 4 takes entry 1, which is 6, and level 9 would take entry 6, so it
  // stays at the last one, 8.
  for (const Case c : {Case{2, 0}, {3, 4}, {4, 6}, {5, 8}, {9, 8}}) {
    DataManagerR::SetLevel(c.level);
    FishManagerR* m = Stocked(3, {4, 6, 8});
    // One creature arrives a frame, so 12 frames are enough for the largest quota of 8 and would
    // also show an overshoot.
    Frames(12);
    EXPECT_EQ(m->SpawnedCount(), c.expected) << "level " << c.level;
    EXPECT_EQ(m->IsReachLevel(), c.level >= 3);
  }
}

TEST_F(FishManagerTest, ALevelUpRaisesTheQuotaAndAnEarlierLevelKeepsTheOldOne) {
  DataManagerR::SetLevel(3);
  FishManagerR* m = Stocked(3, {4, 6});
  Frames(6);
  EXPECT_EQ(m->SpawnedCount(), 4);
  DataManagerR::SetLevel(4);
  // The level is set before the event is raised, so the manager reads 4 and moves to entry 1. Two
  // more creatures then fit easily into six frames.
  DataManagerR::OnLevelUp();
  Frames(6);
  EXPECT_EQ(m->SpawnedCount(), 6);
  EXPECT_EQ(m->FishQuantities(), 6);
}

TEST_F(FishManagerTest, OneCreatureIsSpawnedAFrameInsideThePool) {
  DataManagerR::SetLevel(0);
  FishManagerR* m = Stocked(0, {3});
  for (int frame = 1; frame <= 3; ++frame) {
    Frames(1);
    EXPECT_EQ(m->SpawnedCount(), frame);
  }
  // Extra frames after the quota is met show that spawning stops.
  Frames(3);
  EXPECT_EQ(m->SpawnedCount(), 3);
  for (const auto& f : m->SpawnedFishes()) {
    EXPECT_TRUE(m->Pool()->IsInBound(f->transform()->Position()));
    EXPECT_TRUE(f->IsActiving());
    EXPECT_TRUE(f->IsFree());
    EXPECT_EQ(f->Pool(), m->Pool());
    EXPECT_EQ(f->Data(), kind.get());
  }
}

TEST_F(FishManagerTest, ACaughtCreatureIsReplacedTheNextFrame) {
  // With a single quota starting at level 0, the player level makes no difference from 0 up.
  FishManagerR* m = Stocked(0, {4});
  Frames(4);
  ASSERT_EQ(m->SpawnedCount(), 4);
  FishR* caught = m->SpawnedFishes()[1].Get();
  caught->BeCatched();
  EXPECT_EQ(m->SpawnedCount(), 3);
  EXPECT_TRUE(std::none_of(m->SpawnedFishes().begin(), m->SpawnedFishes().end(),
                           [caught](const engine::Ref<FishR>& f) { return f.Get() == caught; }));
  Frames(1);
  EXPECT_EQ(m->SpawnedCount(), 4);
  // The caught one stays with its catcher: a new creature took its place.
  EXPECT_NE(m->SpawnedFishes().back().Get(), caught);
  EXPECT_FALSE(caught->IsActiving());
}

TEST_F(FishManagerTest, AReleasedCreatureOverfillsThePoolUntilOneIsCaught) {
  FishManagerR* m = Stocked(0, {2});
  Frames(3);
  FishR* released = FishR::Spawn(fishTemplate, nullptr, kind.get(), {0, -1, 40});
  // PushFish ignores the quota: 2 + 1 = 3, and the following frames neither trim the extra
  // creature nor add another.
  m->PushFish(released);
  Frames(3);
  EXPECT_EQ(m->SpawnedCount(), 3);
  m->SpawnedFishes()[0]->BeCatched();
  released->BeCatched();
  Frames(1);
  EXPECT_EQ(m->SpawnedCount(), 2);  // one back to the quota, one a frame
  Frames(1);
  EXPECT_EQ(m->SpawnedCount(), 2);
}

TEST_F(FishManagerTest, ACreaturePushedAgainIsCountedAndRemovedOnceMore) {
  FishManagerR* m = Stocked(5, {1});  // never stocked at level 0
  FishR* fish = FishR::Spawn(fishTemplate, nullptr, kind.get(), {0, -1, 40});
  m->PushFish(fish);
  fish->BeCatched();
  EXPECT_EQ(m->SpawnedCount(), 0);
  // The push has to hook up the removal again, or the second catch would leave the count at 1.
  m->PushFish(fish);
  EXPECT_EQ(m->SpawnedCount(), 1);
  fish->BeCatched();
  EXPECT_EQ(m->SpawnedCount(), 0);
}

TEST_F(FishManagerTest, AnEmptyQuotaListSpawnsNothingAndLogsOnce) {
  engine::LogCapture log;
  FishManagerR* m = Stocked(0, {});
  // A level-up looks the quota up again, yet the message must still appear only once.
  DataManagerR::OnLevelUp();
  Frames(5);
  EXPECT_EQ(m->SpawnedCount(), 0);
  EXPECT_EQ(log.Count("quantitiesByLevel is empty"), 1u);
}

TEST_F(FishManagerTest, NearestFishSkipsCatchesAndInactiveOnesAndTheFirstWinsATie) {
  FishManagerR* m = Stocked(5, {1});
  FishPoolR* pool = m->Pool();
  FishR* a = MakeFish(pool, {3, -1, 40});
  FishR* b = MakeFish(pool, {-3, -1, 40});  // as far as a from the origin
  FishR* c = MakeFish(pool, {0, -1, 48});
  // a is pushed before b, which decides their tie at distance 3; c is 8 away.
  for (FishR* f : {a, b, c}) m->PushFish(f);
  const engine::Vector3 from{0, -1, 40};
  EXPECT_EQ(m->GetNearestFish(from), a);
  a->StartCatch(FishR::CatchComplete{}, 0);
  EXPECT_EQ(m->GetNearestFish(from), b);
  b->Active(false);
  EXPECT_EQ(m->GetNearestFish(from), c);
  c->StartCatch(FishR::CatchComplete{}, 0);
  EXPECT_EQ(m->GetNearestFish(from), nullptr);
  // CanGetFish stays true although no creature can be offered, so a caller must still check the
  // nearest one for null.
  EXPECT_TRUE(m->CanGetFish());
}

}  // namespace
