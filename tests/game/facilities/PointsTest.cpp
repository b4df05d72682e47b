// The release point at the shore, the add-fish bonus point, and a tank fed through the player's
// own stay pulses while the player stands in its trigger.
#include "engine/physics/BoxCollider.h"
#include "game/facilities/AddFishPointR.h"
#include "game/facilities/ReleaseFishPointR.h"
#include "game/profile/BagDataR.h"
#include "game/sealife/FishManagerR.h"
#include "tests/game/facilities/TankFixture.h"

namespace {

class PointsTest : public TankFixture {
 protected:
  FishManagerR* Sea(const std::string& name, MarinerDataR* kind, engine::Vector3 at) {
    engine::GameObject* g = Child(name, nullptr);
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = {6, 2, 6};
    g->AddComponent<FishPoolR>();
    auto* manager = g->AddComponent<FishManagerR>();
    manager->fishData = RefTo(kind);
    manager->activeLevel = 99;  // stocks nothing of its own
    return manager;
  }
};

TEST_F(PointsTest, TheReleasePointGivesOneCreatureAtATimeToTheFirstPoolOfItsKind) {
  MarinerDataR* octopus = Kind("octopus");
  FishManagerR* clownSea = Sea("Clown Sea", clown, {0, -1, 30});
  FishManagerR* octopusSea = Sea("Octopus Sea", octopus, {10, -1, 30});
  auto* point = Make<ReleaseFishPointR>("release");
  point->releaseCaller.timeDelay = 0.5f;
  point->fishManagers = {octopusSea, clownSea};
  engine::GameObject* shore = Child("Release Point", nullptr);
  shore->transform()->SetPosition({2, 0, 24});
  point->releasePoint = shore->transform();
  Build();
  PlayerR* player = MakePlayer({0, 0, 20});
  Frames(1);
  player->MainBagData()->Get(clown, 2);
  EXPECT_TRUE(point->CanRelease(clown));
  EXPECT_FALSE(point->CanRelease(Kind("orca")));

  point->OnPlayerEnter(player);
  point->OnPlayerStay(player);  // within the first half second
  EXPECT_EQ(player->MainBagData()->GetCount(), 2);
  Seconds(0.55f);
  point->OnPlayerStay(player);
  EXPECT_EQ(player->MainBagData()->GetCount(), 1);
  EXPECT_TRUE(ReleaseFishPointR::IsReleasedFish());
  point->OnPlayerStay(player);  // the caller is not due again yet
  EXPECT_EQ(player->MainBagData()->GetCount(), 1);
  EXPECT_EQ(clownSea->SpawnedCount(), 0);
  Seconds(ReleaseFishPointR::ReleaseJumpTime + 0.05f);
  ASSERT_EQ(clownSea->SpawnedCount(), 1);
  EXPECT_EQ(octopusSea->SpawnedCount(), 0);
  FishR* released = clownSea->SpawnedFishes()[0].Get();
  EXPECT_TRUE(released->IsFree());
  EXPECT_NEAR(released->transform()->Position().x, 2.0f, 0.3f);
}

TEST_F(PointsTest, TheReleasePointIgnoresAnEmptyBag) {
  FishManagerR* sea = Sea("Sea", clown, {0, -1, 30});
  auto* point = Make<ReleaseFishPointR>("release");
  point->fishManagers = {sea};
  Build();
  PlayerR* player = MakePlayer({0, 0, 20});
  Frames(1);
  point->OnPlayerEnter(player);
  Seconds(1);
  point->OnPlayerStay(player);
  EXPECT_FALSE(ReleaseFishPointR::IsReleasedFish());
  // The caller was not spent on the empty bag: the first creature goes at once.
  player->MainBagData()->Get(clown, 1);
  point->OnPlayerStay(player);
  EXPECT_EQ(player->MainBagData()->GetCount(), 0);
}

TEST_F(PointsTest, AReleasePointWithoutListedPoolsUsesEverySeaPool) {
  FishManagerR* sea = Sea("Sea", clown, {0, -1, 30});
  auto* point = Make<ReleaseFishPointR>("release");
  Build();
  PlayerR* player = MakePlayer({0, 0, 20});
  Frames(1);
  ASSERT_EQ(point->fishManagers.size(), 1u);
  EXPECT_EQ(point->fishManagers[0].Get(), sea);
  player->MainBagData()->Get(clown, 1);
  point->OnPlayerEnter(player);
  Seconds(0.6f);
  point->OnPlayerStay(player);
  Seconds(ReleaseFishPointR::ReleaseJumpTime + 0.05f);
  EXPECT_EQ(sea->SpawnedCount(), 1);
}

// Released creatures count towards the quota and may take a pool above it, but catching and
// releasing cannot pile them up without bound: past twice the quota a released one swims off.
TEST_F(PointsTest, ReleasedCreaturesFillAPoolAboveItsQuotaUpToTwiceIt) {
  FishManagerR* sea = Sea("Sea", clown, {0, -1, 30});
  sea->activeLevel = 0;
  sea->quantitiesByLevel = {2};
  auto* point = Make<ReleaseFishPointR>("release");
  point->releaseCaller.timeDelay = 0.1f;
  point->fishManagers = {sea};
  Build();
  PlayerR* player = MakePlayer({0, 0, 20});
  Frames(3);
  ASSERT_EQ(sea->SpawnedCount(), 2);
  ASSERT_EQ(sea->ReleaseLimit(), 4);
  player->MainBagData()->Get(clown, 3);
  point->OnPlayerEnter(player);
  Seconds(0.6f);
  for (int want : {3, 4, 4}) {  // quota + 1, twice the quota, then no further
    point->OnPlayerStay(player);
    Seconds(ReleaseFishPointR::ReleaseJumpTime + 0.05f);
    EXPECT_EQ(sea->SpawnedCount(), want);
  }
  EXPECT_EQ(player->MainBagData()->GetCount(), 0);
  // The one that found no room went back to the object pool, not into the sea.
  int parked = 0;
  for (FishR* f : world.FindObjectsOfType<FishR>(true)) parked += f->IsInPool() ? 1 : 0;
  EXPECT_EQ(parked, 1);
  for (const auto& f : sea->SpawnedFishes()) EXPECT_FALSE(f->IsInPool());
}

TEST_F(PointsTest, TheAddFishPointFillsItsTank) {
  FishTankR* tank = Tank("tank");
  auto* point = Make<AddFishPointR>("bonus");
  point->defaultUnlocked = true;
  point->quantity = 3;
  point->tank = tank;
  Build();
  Frames(1);
  EXPECT_EQ(point->Title(), "Get x3");
  point->GetBonus(nullptr);
  EXPECT_EQ(tank->FishCount(), 3);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  EXPECT_EQ(tank->SpawnedFishes().size(), 3u);
}

TEST_F(PointsTest, APlayerStandingBesideATankMovesItsKindIntoItOnePulseAtATime) {
  FishTankR* tank = Tank("tank");
  auto* trigger = tank->gameObject()->AddComponent<engine::BoxCollider>();
  trigger->size = {6, 3, 6};
  trigger->isTrigger = true;
  engine::GameObject* ground = Child("Ground", nullptr);
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
  Build();
  PlayerR* player = MakePlayer({0, 0.1f, -2});
  player->caller.timeDelay = 0.1f;
  Frames(2);
  player->MainBagData()->Get(clown, 3);
  player->MainBagData()->Get(Kind("octopus"), 1);
  player->isStartedWalk = true;  // the stick has been moved once
  Frames(1);
  ASSERT_EQ(player->StayingTriggerCount(), 1u);
  EXPECT_EQ(tank->FishCount(), 1);  // the first pulse of the walk
  Seconds(1);
  EXPECT_EQ(tank->FishCount(), 3);
  EXPECT_EQ(player->MainBagData()->GetCount(), 1);  // the octopus stays in the bag
  Seconds(FishTankR::PushJumpTime);
  EXPECT_EQ(tank->SpawnedFishes().size(), 3u);
}

}  // namespace
