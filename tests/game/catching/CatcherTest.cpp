// Catching into the creature bag: candidates from the catch volume, one new catch a frame, catch
// times, cancelling, the full bag, the flight into the bag model and the glass tank.
#include <algorithm>
#include <functional>
#include <string>

#include "CatchFixture.h"

namespace {

class CatcherTest : public CatchFixture {};

TEST_F(CatcherTest, StartsOneNewCatchAFrameUpToItsCapacity) {
  catcher->capacity = 2;
  // With the bag full, all three creatures can gather as candidates before any catch starts, so
  // the frames counted below begin from a known state.
  FillBag();
  for (int i = 0; i < 3; ++i) MakeFish(clown, {1.0f, 0, -1.0f + static_cast<float>(i)});
  ASSERT_TRUE(UntilInRange(3));
  MakeRoom(5);
  std::vector<size_t> catching, inRange;
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    catching.push_back(catcher->CatchingFishes().size());
    inRange.push_back(catcher->InRangeFishes().size());
  }
  // Each start moves one creature from the candidates to the catches: 3 waiting becomes 2, then 1.
  // There it stops, because capacity is 2 and a catch of 2 s cannot finish within four frames.
  EXPECT_EQ(catching, (std::vector<size_t>{1, 2, 2, 2}));
  EXPECT_EQ(inRange, (std::vector<size_t>{2, 1, 1, 1}));
  for (FishR* f : catcher->CatchingFishes()) EXPECT_TRUE(f->IsBeingCatched());
  EXPECT_TRUE(catcher->IsCatching());
}

TEST_F(CatcherTest, UnlimitedStillStartsOnlyOneAFrame) {
  catcher->isUnlimited = true;
  // Zero capacity would allow no catch at all if isUnlimited did not override it.
  catcher->capacity = 0;
  FillBag();
  for (int i = 0; i < 4; ++i) MakeFish(clown, {1.0f, 0, -1.5f + static_cast<float>(i)});
  ASSERT_TRUE(UntilInRange(4));
  MakeRoom(5);
  for (size_t frame = 1; frame <= 4; ++frame) {
    Frames(1);
    EXPECT_EQ(catcher->CatchingFishes().size(), frame);
  }
}

TEST_F(CatcherTest, WithRoomForOneTheSecondStartsTheFrameAfterTheFirstIsCaught) {
  clown->CatchTime = 0.5f;
  FishR* a = MakeFish(clown, kNear);
  FishR* b = MakeFish(clown, -kNear);
  // One candidate left means the other creature is already being caught.
  ASSERT_TRUE(UntilInRange(1));
  ASSERT_EQ(catcher->CatchingFishes().size(), 1u);
  // Which of the two starts first is not assumed; it is read from the catcher.
  FishR* first = catcher->CatchingFishes()[0];
  FishR* second = first == a ? b : a;
  int frames = 1;
  while (InBag(*clown) == 0 && frames < 120) {
    Frames(1);
    ++frames;
    // Asked again after the frame, since that frame may have completed the first catch. The
    // completing frame has its own checks below.
    if (InBag(*clown) == 0) {
      EXPECT_FALSE(second->IsBeingCatched());
    }
  }
  ASSERT_EQ(InBag(*clown), 1);
  EXPECT_FALSE(catcher->IsCatching());  // the completing frame
  EXPECT_FALSE(second->IsBeingCatched());
  // The place is free once the first catch completes, but it is filled only by the next frame's
  // update.
  Frames(1);
  EXPECT_TRUE(second->IsBeingCatched());
  EXPECT_EQ(catcher->CatchingFishes(), std::vector<FishR*>{second});
}

TEST_F(CatcherTest, CatchTimeIsTheKindsTimeLessTheReduction) {
  struct Case {
    float catchTime, reduction, seconds;
  };
  // The reduction is a fraction of the kind's time, not a number of seconds: 2 s with 0.25 gives 2
  // * (1 - 0.25) = 1.5 s, where subtracting would give 1.75 s.
  for (const Case& c : {Case{2, 0, 2}, Case{2, 0.25f, 1.5f}, Case{2, 0.5f, 1}, Case{1, 0.5f, 0.5f}}) {
    SCOPED_TRACE("catch time " + std::to_string(c.catchTime) + ", reduction " + std::to_string(c.reduction));
    clown->CatchTime = c.catchTime;
    catcher->SetReduceTimeCatch(c.reduction);
    // The bag keeps its units from case to case, so completion is seen as a change from this
    // count.
    const int before = InBag(*clown);
    FishR* fish = MakeFish(clown, kNear);
    ASSERT_TRUE(UntilCatching(fish));
    int frames = 0;
    while (InBag(*clown) == before && frames < 300) {
      Frames(1);
      ++frames;
    }
    // Counting starts after the frame in which the catch began, so the result may be off by about
    // a frame; the tolerance is 0.025 s.
    EXPECT_NEAR(frames * kFrame, c.seconds, 1.5f * kFrame);
    Frames(60);  // the flight into the bag ends
  }
}

TEST_F(CatcherTest, TheUnitGoesInAtCompletionAndTheCreatureFliesIntoTheBag) {
  std::vector<std::string> collected;
  engine::Transform* collectedAt = nullptr;
  auto sub = player->MainBagData()->OnCollect.Listen([&](MarinerBagData* e, engine::Transform* at) {
    collected.push_back(e->DataID);
    collectedAt = at;
  });
  std::vector<FishR*> reported;
  auto caught = catcher->OnCatchedFish.Listen([&](FishR* f) { reported.push_back(f); });
  FishR* fish = MakeFish(clown, kNear);
  ASSERT_TRUE(UntilCatching(fish));
  // Fetched while the catch is running, and kept so that the end of the test can check that this
  // same bar went back to its pool.
  ProgressUIR* bar = catcher->BarOf(fish);
  ASSERT_NE(bar, nullptr);
  Seconds(1);
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.03f);  // CatchTime 2: halfway
  EXPECT_EQ(InBag(*clown), 0);
  // Brings the total to 121 frames, just past the 120 that a 2 s catch takes, so the creature has
  // been caught but has not yet reached the bag.
  Seconds(1.02f);
  EXPECT_EQ(InBag(*clown), 1);
  EXPECT_EQ(reported, std::vector<FishR*>{fish});
  EXPECT_FALSE(fish->IsActiving());
  EXPECT_FALSE(fish->IsInPool());  // still on its way
  // The count rises at completion, but OnCollect waits for the arrival, so listeners hear of the
  // unit later than the bag data shows it.
  EXPECT_TRUE(collected.empty());
  Seconds(2);
  EXPECT_TRUE(fish->IsInPool());  // arrived and gone: the plain bag keeps nothing
  EXPECT_EQ(collected, std::vector<std::string>{"clownfish"});
  EXPECT_EQ(collectedAt, bag->UICollectFishPosition());
  // Still 1: the arrival reports the unit and does not add it a second time.
  EXPECT_EQ(InBag(*clown), 1);
  EXPECT_TRUE(bar->IsInPool());
  EXPECT_TRUE(player->MainBagData()->ToJson().find("clownfish") != std::string::npos);
}

TEST_F(CatcherTest, LeavingTheVolumeJustBeforeTheEndCancelsTheCatch) {
  FishR* fish = MakeFish(clown, kNear);
  ASSERT_TRUE(UntilCatching(fish));
  ProgressUIR* bar = catcher->BarOf(fish);
  ASSERT_NE(bar, nullptr);
  // 114 frames, plus the 3 below, make 117 of the 120 needed, so the catch cannot complete before
  // the exit is noticed.
  Seconds(1.9f);
  fish->transform()->SetPosition(kFar);
  Frames(3);  // the exit is reported at the next fixed step
  EXPECT_FALSE(fish->IsBeingCatched());
  EXPECT_FALSE(catcher->IsCatching());
  EXPECT_TRUE(catcher->InRangeFishes().empty());
  // As long as a whole catch, so one that was merely paused or still running would show up in the
  // bag.
  Seconds(2);
  EXPECT_EQ(InBag(*clown), 0);
  EXPECT_TRUE(fish->IsActiving());
  EXPECT_TRUE(bar->IsInPool());
  EXPECT_NEAR(ring->Alpha(), 0, 1e-4f);
}

TEST_F(CatcherTest, TheRingShowsWhileCatchingAndFadesWhenNothingIsLeft) {
  EXPECT_EQ(ring->Alpha(), 0);
  MakeFish(clown, kNear);
  Seconds(0.5f);
  EXPECT_NEAR(ring->Alpha(), ring->graphicAlpha, 1e-4f);
  // 2.3 s in all: the 2 s catch, plus time to notice the creature and for the ring to fade out.
  Seconds(1.8f);  // caught
  EXPECT_NEAR(ring->Alpha(), 0, 1e-4f);
}

TEST_F(CatcherTest, AFullBagDropsEveryCatchBackToTheCandidatesAndShowsTheMarker) {
  catcher->capacity = 3;
  // Three catches may run although the bag has room for one unit. Room is not reserved at the
  // start, so the first completion fills the bag and the other two have to be dropped.
  player->MainBagData()->SetCapacity(1);
  clown->CatchTime = 1;
  FishR* quick = MakeFish(clown, kNear);
  ASSERT_TRUE(UntilCatching(quick));
  // Changed only once the first creature is being caught, which gives that one its head start.
  clown->CatchTime = 2;  // the other two take longer
  MakeFish(clown, -kNear);
  MakeFish(clown, {0, 0, 1.5f});
  Frames(4);
  ASSERT_EQ(catcher->CatchingFishes().size(), 3u);
  EXPECT_FALSE(MarkerShown());
  // Collected now because the two slower catches are about to be dropped, and their bars are
  // checked after that.
  std::vector<ProgressUIR*> bars;
  for (FishR* f : catcher->CatchingFishes())
    if (f != quick) bars.push_back(catcher->BarOf(f));
  ASSERT_EQ(bars.size(), 2u);
  while (InBag(*clown) == 0 && world.time.time < 3) Frames(1);
  ASSERT_EQ(InBag(*clown), 1);
  // At once, in the completing frame.
  EXPECT_FALSE(catcher->IsActiving());
  EXPECT_FALSE(catcher->IsCatching());
  EXPECT_TRUE(MarkerShown());
  // Dropped catches return to the candidates, which is what lets them resume later without a new
  // physics report.
  EXPECT_EQ(catcher->InRangeFishes().size(), 2u);
  for (FishR* f : catcher->InRangeFishes()) EXPECT_FALSE(f->IsBeingCatched());
  Seconds(0.5f);
  for (ProgressUIR* b : bars) EXPECT_TRUE(b->IsInPool());
  // Longer than a full 2 s catch, to show that nothing goes on quietly while the bag is full.
  Seconds(3);
  EXPECT_EQ(InBag(*clown), 1);

  // Room again: catching resumes from the creatures still in range, without their leaving.
  player->MainBagData()->SetCapacity(5);
  // Setting the capacity switches the catcher on within the call; only the new catches wait for
  // frames, one starting in each.
  EXPECT_TRUE(catcher->IsActiving());
  EXPECT_FALSE(MarkerShown());
  Frames(1);
  EXPECT_EQ(catcher->CatchingFishes().size(), 1u);
  Frames(1);
  EXPECT_EQ(catcher->CatchingFishes().size(), 2u);
  Seconds(2.5f);
  EXPECT_EQ(InBag(*clown), 3);
}

TEST_F(CatcherTest, ANewBagWithoutCapacityKeepsTheCatcherOffAndTheMarkerUp) {
  player->MainBagData()->SetCapacity(0);
  EXPECT_FALSE(catcher->IsActiving());
  EXPECT_TRUE(MarkerShown());
  MakeFish(clown, kNear);
  Seconds(3);
  EXPECT_EQ(InBag(*clown), 0);
  // A catcher that is off still tracks who is in its volume.
  EXPECT_EQ(catcher->InRangeFishes().size(), 1u);
}

TEST_F(CatcherTest, ALockedKindStaysUncaughtUntilTheLevelIsReached) {
  FishR* fish = MakeFish(shark, kNear);
  ASSERT_TRUE(UntilInRange(1));
  Seconds(2);
  EXPECT_FALSE(fish->IsBeingCatched());
  // A locked creature is passed over but stays a candidate, so reaching the level is enough and it
  // need not enter again.
  EXPECT_EQ(catcher->InRangeFishes(), std::vector<FishR*>{fish});
  // Exactly the lock level, so reaching it suffices. The catch then takes the hammerhead's 1 s.
  DataManagerR::SetLevel(5);
  Frames(1);
  EXPECT_TRUE(fish->IsBeingCatched());
  Seconds(1.1f);
  EXPECT_EQ(InBag(*shark), 1);
}

// A creature that leaves the sea while it waits among the candidates (the catcher is off, the
// bag being full) must not be caught when the catcher comes back on.
TEST_F(CatcherTest, ACandidateTakenElsewhereMeanwhileIsNeverCaught) {
  struct Case {
    const char* name;
    std::function<void(CatchFixture&, FishR*)> takeAway;
  };
  const Case cases[] = {
      {"caught by someone else", [](CatchFixture&, FishR* f) { f->BeCatched(); }},
      {"parked in the pool", [](CatchFixture&, FishR* f) { f->Recyle(); }},
      {"put in a tank", [](CatchFixture& s, FishR* f) { f->SetPool(s.MakePool({30, 0, 0}, {4, 2, 4}), false); }},
      {"taken out of play", [](CatchFixture&, FishR* f) { f->Active(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = InBag(*clown);
    // Needed in each case, because MakeRoom at the end of the case before left the catcher on.
    FillBag();
    FishR* fish = MakeFish(clown, kNear);
    ASSERT_TRUE(UntilInRange(1));
    ASSERT_EQ(catcher->InRangeFishes(), std::vector<FishR*>{fish});
    c.takeAway(*this, fish);
    // Switches the catcher back on with the stale candidate still waiting, which is the moment
    // under test.
    MakeRoom(5);
    Seconds(3);
    EXPECT_FALSE(fish->IsBeingCatched());
    EXPECT_EQ(InBag(*clown), before);
    EXPECT_TRUE(catcher->InRangeFishes().empty());
    // The parked case has already gone back to the pool. Clearing the others away leaves no
    // creature in the volume to upset the next case's count.
    if (!fish->IsInPool()) fish->Recyle();
    Frames(2);
  }
}

TEST_F(CatcherTest, ACatchWhoseCreatureIsTakenAwayEndsAndFreesItsPlace) {
  FishR* fish = MakeFish(clown, kNear);
  ASSERT_TRUE(UntilCatching(fish));
  ProgressUIR* bar = catcher->BarOf(fish);
  FishR* other = MakeFish(clown, -kNear);
  // The catcher has room for one, so the second creature waits as a candidate.
  ASSERT_TRUE(UntilInRange(1));
  fish->Recyle();  // its pool took it back mid-catch
  Frames(1);
  // A single frame both drops the dead catch and gives its place to the waiting creature.
  EXPECT_EQ(catcher->CatchingFishes(), std::vector<FishR*>{other});
  Seconds(0.5f);
  EXPECT_TRUE(bar->IsInPool());
  Seconds(2);
  EXPECT_EQ(InBag(*clown), 1);
}

TEST_F(CatcherTest, SwitchedOffDropsCatchesAndOnResumesWithoutReentering) {
  FishR* fish = MakeFish(clown, kNear);
  ASSERT_TRUE(UntilCatching(fish));
  catcher->Active(false);
  EXPECT_FALSE(fish->IsBeingCatched());
  // Active(false) takes effect within the call: the catch ends and the creature is a candidate
  // again before any frame runs.
  EXPECT_EQ(catcher->InRangeFishes(), std::vector<FishR*>{fish});
  Seconds(3);
  EXPECT_EQ(InBag(*clown), 0);
  catcher->Active(true);
  Frames(1);
  EXPECT_TRUE(fish->IsBeingCatched());
}

TEST_F(CatcherTest, ACallForACreatureItIsNotCatchingIsIgnored) {
  FishR* fish = MakeFish(clown, kFar);
  Frames(1);
  catcher->CatchFish(fish);
  EXPECT_TRUE(fish->IsActiving());
  EXPECT_EQ(InBag(*clown), 0);
  // The call changes nothing in the bag or the creature, but it leaves one log message.
  EXPECT_EQ(log.Count("CatchFish for a creature this catcher is not catching"), 1u);
}

TEST_F(CatcherTest, TheGlassTankKeepsCaughtCreaturesVisibleAndTheBagClearsThem) {
  player->MainBagData()->Get(clown.get(), 2);
  const int capacity = player->MainBagData()->Capacity();
  player->TurnOnGlassTank();
  // The second call must change nothing; otherwise the bonus below would be counted twice.
  player->TurnOnGlassTank();
  EXPECT_EQ(player->MainBagData()->Capacity(), capacity + AquariumConfigsR{}.GlassTankBonusCapacity);
  EXPECT_TRUE(glass->gameObject()->ActiveSelf());
  EXPECT_FALSE(bag->gameObject()->ActiveSelf());
  EXPECT_EQ(player->CurrentBag(), glass);
  // Units already in the bag get a creature in the tank when it is switched on, so the display
  // matches the bag data.
  ASSERT_EQ(glass->StoredCount(), 2u);  // what the bag held already

  FishR* fish = MakeFish(clown, kNear);
  // Covers the 2 s catch and the flight that follows; the creature is stored only once it arrives.
  Seconds(5);
  EXPECT_EQ(InBag(*clown), 3);
  ASSERT_EQ(glass->StoredCount(), 3u);
  for (auto& stored : glass->StoredFishes()) {
    EXPECT_TRUE(stored->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(stored->transform()->LocalScale(), engine::Vector3(FishBagR::StoredScale));
    EXPECT_FALSE(stored->IsFree());
    EXPECT_FALSE(stored->IsActiving());
    EXPECT_EQ(stored->Pool(), glass->storePool.Get());
  }
  EXPECT_EQ(glass->StoredFishes().back().Get(), fish);

  player->TurnOnNormalFishBag();
  // Going back to the plain bag takes off the bonus and returns the stored creatures to their
  // pool, but the units themselves stay: the bag still holds 3.
  EXPECT_EQ(player->MainBagData()->Capacity(), capacity);
  EXPECT_EQ(glass->StoredCount(), 0u);
  EXPECT_TRUE(fish->IsInPool());
  EXPECT_EQ(player->CurrentBag(), bag);
  EXPECT_EQ(InBag(*clown), 3);
}

TEST_F(CatcherTest, PoppingTakesAStoredCreatureOrMakesOneAtTheBag) {
  player->MainBagData()->Get(clown.get(), 1);
  player->TurnOnGlassTank();
  ASSERT_EQ(glass->StoredCount(), 1u);
  FishR* stored = glass->StoredFishes()[0].Get();
  // Popping removes both the unit and its creature, and hands out the very creature that was on
  // display.
  EXPECT_EQ(player->TryPopFish(clown.get()), stored);
  EXPECT_EQ(glass->StoredCount(), 0u);
  EXPECT_EQ(player->TryPopFish(clown.get()), nullptr);  // the bag is empty now

  player->TurnOnNormalFishBag();
  player->MainBagData()->Get(clown.get(), 1);
  // The plain bag stores no creatures, so one is made for the unit at the bag's fish point.
  FishR* made = player->PopFirstFish();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Data(), clown.get());
  EXPECT_LT(glm::distance(made->transform()->Position(), bag->GetFishPoint()->Position()), 1e-4f);
  EXPECT_EQ(player->MainBagData()->GetCount(), 0);
  EXPECT_EQ(player->PopFirstFish(), nullptr);
}

TEST_F(CatcherTest, BagCapacityByLevelAddsTheGlassTankBonusWhileItIsInUse) {
  player->SetBagCapacityLevel(3);
  EXPECT_EQ(player->MainBagData()->Capacity(), 8);
  player->TurnOnGlassTank();
  player->SetBagCapacityLevel(4);
  // Each level adds one: level 3 gives 8 and level 4 gives 9. Setting a level while the tank is in
  // use must keep the bonus on top instead of overwriting it.
  EXPECT_EQ(player->MainBagData()->Capacity(), 9 + AquariumConfigsR{}.GlassTankBonusCapacity);
}

}  // namespace

namespace {

// Notes every animation it is asked to play.
class NotedAnim : public KeloExtension::GUI::BaseGraphicAnim {
 public:
  std::vector<KeloExtension::GUI::GraphicState> played;
  void PlayAnimation(KeloExtension::GUI::GraphicState state, std::function<void()> finish) override {
    played.push_back(state);
    // Reports the end at once, so a caller waiting for the animation is not held up; an empty
    // callback is skipped.
    if (finish) finish();
  }
  void KillAnimation() override {}
};

TEST_F(CatcherTest, AHighlightShowsWhileThePlayerIsInItsSpot) {
  using KeloExtension::GUI::GraphicState;
  world.BeginConstruction();
  engine::GameObject* spot = world.CreateGameObject("Spot");
  // The box reaches from x = 19 to x = 21, so the player at the origin starts well outside it.
  spot->transform()->SetPosition({20, 0, 0});
  spot->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  auto* trigger = spot->AddComponent<PlayerTrigger>();
  auto* anim = spot->AddComponent<NotedAnim>();
  auto* highlighter = spot->AddComponent<HighLighter>();
  highlighter->trigger = trigger;
  highlighter->anim = anim;
  world.EndConstruction();
  Frames(3);
  EXPECT_TRUE(anim->played.empty());
  player->transform()->SetPosition({20, 0, 0});
  Frames(3);
  EXPECT_EQ(anim->played, std::vector<GraphicState>{GraphicState::Visible});
  player->transform()->SetPosition({0, 0, 0});
  Frames(3);
  EXPECT_EQ(anim->played.size(), 1u);  // not before the exit delay
  // The hide comes only after the trigger's own exit delay; the extra 0.1 s is a margin for frames
  // and fixed steps.
  Seconds(trigger->timeDelayExit + 0.1f);
  EXPECT_EQ(anim->played, (std::vector<GraphicState>{GraphicState::Visible, GraphicState::Hidden}));
}

}  // namespace

namespace {

TEST_F(CatcherTest, TheBagUpgradeGivesTheBagItsRoomAtStartAndAtEveryStep) {
  auto bagUpgrade = std::make_shared<UpgradeDataR>();
  bagUpgrade->ID = "bag_capacity";
  bagUpgrade->UpgradeLevelDatas.resize(3);
  auto speed = std::make_shared<UpgradeDataR>();
  speed->ID = "player_speed";
  speed->UpgradeLevelDatas.resize(3);
  bagUpgrade->SetLevel(2);
  // Starting from no room, any capacity seen later must come from the upgrader.
  player->MainBagData()->SetCapacity(0);
  auto* upgrader = world.CreateGameObject("Bag Upgrade")->AddComponent<BagCapacityUpgraderR>();
  upgrader->upgradeData = engine::AssetRef<UpgradeDataR>(bagUpgrade);
  // Data and target are set after the component is added but before the first frame, which is when
  // it applies the level.
  upgrader->target = player;
  EXPECT_EQ(player->MainBagData()->Capacity(), 0);  // applied when it starts, with the next frame
  Frames(1);
  EXPECT_EQ(player->MainBagData()->Capacity(), 7);
  EXPECT_TRUE(bagUpgrade->IsUnlocked());
  EXPECT_TRUE(catcher->IsActiving());
  // An upgrade of other data must leave the bag alone; the upgrader answers only to the data it
  // was given.
  speed->Upgrade();
  EXPECT_EQ(player->MainBagData()->Capacity(), 7);
  bagUpgrade->Upgrade();
  EXPECT_EQ(player->MainBagData()->Capacity(), 8);
}

TEST_F(CatcherTest, ACollectionFliesFromTheBagModelNotFromThePlayer) {
  std::vector<std::pair<std::string, int>> collected;
  engine::Transform* collectedAt = nullptr;
  auto sub = player->InfinityBagData()->OnCollect.Listen([&](MarinerBagData* e, engine::Transform* at) {
    collected.emplace_back(e->DataID, e->Quantity);
    collectedAt = at;
  });
  // Collect reports within the call, with the full quantity in one event and no frame needed. It
  // also works for the hammerhead at level 1, since the lock level holds back catching only.
  player->Collect(shark.get(), 3);
  EXPECT_EQ(collected, (std::vector<std::pair<std::string, int>>{{shark->ID, 3}}));
  EXPECT_EQ(collectedAt, bag->UICollectFishPosition());
  EXPECT_NE(collectedAt, player->transform());
}

}  // namespace
