// Fish tanks: the set-up order, creatures in and out, full-tank warnings, BonusFish, breakdown and
// repair (also without a model), model swaps, and creatures caught in the air by either.
#include <cmath>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/ui/Text.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/flow/CameraControllerR.h"
#include "game/flow/GameManagerR.h"
#include "game/screens/ActionBubbleFPR.h"
#include "game/screens/TankCountFPR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "tests/game/facilities/TankFixture.h"

namespace {

// Runs fish tanks through their life in a test world and checks, after set stretches of game time,
// the stored count, the creatures in the air and those swimming. Saved values, the tank and its
// listeners come before Build, because the tank restores its creatures as it sets up. The fixture
// counts what tanks announce through events, which tells a creature sent in from a saved one
// coming back. A second fixture hangs a count display and a repair bubble on the same tanks.
class TankTest : public TankFixture {
 protected:
  TankTest() {
    // Both events belong to the class rather than to one tank, and the handlers capture this, so
    // the subscriptions are held in subs for as long as the fixture lives.
    subs.Add(FishTankR::OnPushFishStatic.Listen([this] { ++pushes; }));
    subs.Add(FishTankR::OnTryPushWhenFull.Listen([this](FishTankR*) { ++fullWarnings; }));
  }
  // Within the tank's water, give or take the little a creature swims past its bounds before it
  // turns back.
  static bool InTank(FishR* fish, FishTankR* tank) {
    // The offset is taken from the pool rather than from the tank, so the same limits hold after a
    // model swap has replaced the pool.
    const engine::Vector3 d = fish->transform()->Position() - tank->Pool()->transform()->Position();
    return std::fabs(d.x) < 1.9f && std::fabs(d.z) < 1.2f && std::fabs(d.y) < 1.0f;
  }
  // Writes the count under the key the tank itself uses, the prefix followed by the tank's id. It
  // has to run before the tank sets up, or there is nothing to restore.
  void SaveCount(const std::string& id, int n) { SaveStore().SetInt(FishTankR::FishCountKey + id, n); }
  // Counts every creature the tank seats, the saved ones coming back included.
  void WatchSeats(FishTankR* tank) { subs.Add(tank->OnPushFish.Listen([this] { ++seats; })); }

  int pushes = 0;  // creatures sent into some tank; the saved ones coming back are not
  int seats = 0;
  int fullWarnings = 0;
  engine::SubscriptionSet subs;
};

TEST_F(TankTest, SetUpBuildsTheModelMarksTheKindAndRestoresTheSavedCreatures) {
  DataManagerR::SetTankCapacity(12);
  SaveCount("tank", 3);
  FishTankR* tank = Tank("tank");
  WatchSeats(tank);
  Build();
  Frames(1);
  ASSERT_NE(tank->ModelManager(), nullptr);
  ASSERT_NE(tank->ModelManager()->CurrentModel(), nullptr);
  ASSERT_NE(tank->Pool(), nullptr);
  EXPECT_EQ(tank->ModelManager()->CurrentModel()->name(), "tank_classic(Clone)");
  EXPECT_TRUE(clown->IsUnlocked());
  EXPECT_EQ(tank->Capacity(), 12);
  EXPECT_FALSE(BrokenShown(tank));
  EXPECT_TRUE(Sign(tank)->ActiveSelf());
  // Counted at once, swimming once their jumps end; not told as sent in.
  EXPECT_EQ(seats, 3);
  EXPECT_EQ(pushes, 0);
  EXPECT_EQ(tank->FishCount(), 3);
  // The count includes creatures still jumping, while SpawnedFishes holds just those that have
  // landed: here 3 counted, 0 swimming and 3 in the air.
  EXPECT_EQ(tank->SpawnedFishes().size(), 0u);
  EXPECT_EQ(tank->JumpingFishCount(), 3u);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  ASSERT_EQ(tank->SpawnedFishes().size(), 3u);
  for (const auto& f : tank->SpawnedFishes()) {
    EXPECT_EQ(f->Pool(), tank->Pool());
    EXPECT_FALSE(f->IsFree());
    EXPECT_TRUE(f->IsActiving());
    EXPECT_TRUE(InTank(f.Get(), tank)) << glm::to_string(f->transform()->Position());
  }
}

TEST_F(TankTest, ALockedTankIsHiddenAndSetsNothingUpUntilBought) {
  SaveCount("tank", 2);
  FishTankR* tank = Tank("tank", false);
  WatchSeats(tank);
  Build();
  Frames(1);
  EXPECT_FALSE(tank->gameObject()->ActiveSelf());
  EXPECT_EQ(seats, 0);
  EXPECT_FALSE(clown->IsUnlocked());
  // Read before the unlock, so the test checks the rise by one and not an absolute level.
  const int level = DataManagerR::Level();
  tank->Unlock();
  EXPECT_TRUE(tank->gameObject()->ActiveSelf());
  EXPECT_EQ(seats, 2);
  EXPECT_EQ(pushes, 0);
  EXPECT_EQ(DataManagerR::Level(), level + 1);
}

TEST_F(TankTest, ATankRaisesTheLevelOnceWhateverReachesItAgain) {
  FishTankR* tank = Tank("tank", false);
  LockedFeatureR* zone = Make<LockedFeatureR>("zone");
  // Unlocking the tank unlocks the zone, which leads back to the tank. The chain has to end there,
  // and the second arrival must not raise the level again.
  tank->unlockFeatures = {zone};
  zone->unlockFeatures = {tank};  // a circle in the content
  Build();
  Frames(1);
  const int level = DataManagerR::Level();
  tank->Unlock();
  EXPECT_EQ(DataManagerR::Level(), level + 1);
  tank->Unlock();
  EXPECT_EQ(DataManagerR::Level(), level + 1);
}

TEST_F(TankTest, ATankThatRaisesNoLevelLeavesTheLevelAlone) {
  FishTankR* tank = Tank("tank", false);
  tank->upLevel = false;
  Build();
  Frames(1);
  const int level = DataManagerR::Level();
  tank->Unlock();
  EXPECT_EQ(DataManagerR::Level(), level);
}

// Two routes lead to the set-up, the parent's unlock and the tank's own start. If both restored
// the creatures, seats would read 8 instead of 4.
TEST_F(TankTest, ATankReachedByItsParentsChainAndItsOwnStartRespawnsItsCreaturesOnce) {
  SaveCount("tank", 4);
  LockedFeatureR* parent = Make<LockedFeatureR>("parent");
  parent->defaultUnlocked = true;
  FishTankR* tank = Tank("tank");
  WatchSeats(tank);
  parent->unlockFeatures = {tank};
  Build();
  // Two frames leave room for whichever route comes second, and the wait after them lets a doubled
  // set of creatures land and be seen.
  Frames(2);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  EXPECT_EQ(seats, 4);
  EXPECT_EQ(pushes, 0);
  EXPECT_EQ(tank->SpawnedFishes().size(), 4u);
  EXPECT_EQ(tank->FishCount(), 4);
}

TEST_F(TankTest, ThePlayerBesideTheTankMovesOneCreatureOfItsKindPerPulse) {
  DataManagerR::SetTankCapacity(10);
  // One place is left of 10, so the first pulse takes one clownfish (9 to 10 in the tank, 3 to 2
  // in the bag) without a warning. The next two pulses find the tank full and move nothing.
  SaveCount("tank", 9);
  // A second kind in the bag shows that the tank picks by kind: its 2 creatures must still be
  // there at the end.
  MarinerDataR* other = Kind("octopus");
  FishTankR* tank = Tank("tank");
  Build();
  PlayerR* player = MakePlayer({0, 0, -3});
  Frames(1);
  player->MainBagData()->Get(clown, 3);
  player->MainBagData()->Get(other, 2);
  tank->OnPlayerStay(player);
  EXPECT_EQ(tank->FishCount(), 10);
  EXPECT_EQ(player->MainBagData()->GetBagData("clownfish")->Quantity, 2);
  EXPECT_EQ(fullWarnings, 0);
  // Full now: each pulse only warns.
  tank->OnPlayerStay(player);
  tank->OnPlayerStay(player);
  EXPECT_EQ(fullWarnings, 2);
  EXPECT_EQ(tank->FishCount(), 10);
  EXPECT_EQ(player->MainBagData()->GetBagData("clownfish")->Quantity, 2);
  EXPECT_EQ(player->MainBagData()->GetBagData("octopus")->Quantity, 2);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  EXPECT_EQ(tank->SpawnedFishes().size(), 10u);
}

TEST_F(TankTest, AFullTankWithoutTheKindInTheBagDoesNotWarn) {
  SaveCount("tank", 10);
  FishTankR* tank = Tank("tank");
  Build();
  PlayerR* player = MakePlayer({0, 0, -3});
  Frames(1);
  // The bag holds just a creature this tank would not take, so nothing was turned away and the
  // full tank stays silent.
  player->MainBagData()->Get(Kind("octopus"), 1);
  tank->OnPlayerStay(player);
  EXPECT_EQ(fullWarnings, 0);
}

TEST_F(TankTest, BonusFishCountsAtOnceAndTheCreaturesSwimAfterTheirJumps) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  tank->BonusFish(3);
  // Reads the store directly to show that the new count is saved before any jump ends. The key is
  // spelled out, so a changed prefix, which would lose existing saves, fails here.
  EXPECT_EQ(SaveStore().GetInt("FishCounttank"), 3);
  EXPECT_EQ(tank->SpawnedFishes().size(), 0u);
  Seconds(0.5f);
  EXPECT_EQ(tank->SpawnedFishes().size(), 0u);
  // Brings the wait to 1.1 s in total, past the end of the jumps; at 0.5 s all three were still in
  // the air.
  Seconds(0.6f);
  EXPECT_EQ(tank->SpawnedFishes().size(), 3u);
  // Zero and negative bonuses are ignored: the count stays at 3 and does not drop to 1.
  tank->BonusFish(0);
  tank->BonusFish(-2);
  EXPECT_EQ(tank->FishCount(), 3);
}

TEST_F(TankTest, PopFishTakesASwimmingCreatureAndTheCountNeverGoesBelowZero) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  EXPECT_EQ(tank->PopFish(), nullptr);
  tank->BonusFish(2);
  // Both creatures are counted but still jumping, and a creature can be taken out only once it
  // swims.
  EXPECT_FALSE(tank->CanPopFish());
  Seconds(FishTankR::PushJumpTime + 0.1f);
  FishR* fish = tank->PopFish();
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(tank->FishCount(), 1);
  EXPECT_EQ(tank->SpawnedFishes().size(), 1u);
  // A negative count is stored as zero, so later additions start from an empty tank.
  tank->SetFishCount(-5);
  EXPECT_EQ(tank->FishCount(), 0);
}

TEST_F(TankTest, BreakingEmptiesTheTankShowsTheBrokenModelAndSurvivesARestart) {
  SaveCount("tank", 8);
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  // A copy of the list, because Break empties the tank's own one and the test still has to check
  // that each creature went back to its pool.
  std::vector<engine::Ref<FishR>> fishes = tank->SpawnedFishes();
  ASSERT_EQ(fishes.size(), 8u);
  tank->Break();
  EXPECT_EQ(tank->FishCount(), 0);
  EXPECT_TRUE(tank->SpawnedFishes().empty());
  for (const auto& f : fishes) EXPECT_TRUE(f->IsInPool());
  EXPECT_TRUE(BrokenShown(tank));
  EXPECT_FALSE(Sign(tank)->ActiveSelf());
  EXPECT_TRUE(tank->IsBroken());
  EXPECT_FALSE(tank->CanGetFish());
  // Stands in for a restart: the tank object goes, the store stays, and a new tank with the same
  // id has to read the broken flag and the zero count from it.
  world.Destroy(tank->gameObject());
  Frames(1);
  pushes = 0;
  FishTankR* again = Tank("tank");
  Build();
  Frames(1);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  EXPECT_TRUE(again->IsBroken());
  EXPECT_TRUE(BrokenShown(again));
  EXPECT_EQ(again->FishCount(), 0);
  EXPECT_TRUE(again->SpawnedFishes().empty());
  EXPECT_EQ(pushes, 0);
}

TEST_F(TankTest, AnInfiniteTankTakesCreaturesEvenWhenBroken) {
  FishTankR* tank = Tank("tank");
  tank->infinityCapacity = true;
  Build();
  Frames(1);
  // Capacity is no limit for this tank, and Break does not close it either, whereas an ordinary
  // broken tank refuses creatures.
  tank->SetFishCount(50);
  tank->Break();
  EXPECT_TRUE(tank->CanGetFish());
}

TEST_F(TankTest, ACreatureInTheAirWhenTheTankBreaksNeverLandsInIt) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  tank->BonusFish(2);
  // Stops in mid-jump, so that Break meets creatures that are counted but not yet in
  // SpawnedFishes.
  Seconds(0.5f);
  ASSERT_EQ(tank->JumpingFishCount(), 2u);
  tank->Break();
  EXPECT_EQ(tank->JumpingFishCount(), 0u);
  // Waits past the moment the jumps would have ended; a landing that Break failed to cancel would
  // show up now.
  Seconds(FishTankR::PushJumpTime);
  EXPECT_TRUE(tank->SpawnedFishes().empty());
  EXPECT_EQ(tank->FishCount(), 0);
  // Taking from the emptied tank gives null and leaves the count at 0, not at -1.
  EXPECT_EQ(tank->PopFish(), nullptr);
  EXPECT_EQ(tank->FishCount(), 0);
}

TEST_F(TankTest, RepairClearsTheFlagAtOnceAndRestoresTheTankAfterItsWait) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  tank->Break();
  tank->Repair();
  EXPECT_TRUE(tank->IsRepairing());
  EXPECT_FALSE(tank->IsBroken());  // a reload now finds a whole tank
  EXPECT_TRUE(BrokenShown(tank));
  // Checks both sides of the wait: 0.2 s before its end the repair still runs, and 0.1 s after it
  // the whole model and the sign are back.
  Seconds(FishTankR::RepairWaitTime - 0.2f);
  EXPECT_TRUE(tank->IsRepairing());
  Seconds(0.3f);
  EXPECT_FALSE(tank->IsRepairing());
  EXPECT_FALSE(BrokenShown(tank));
  EXPECT_TRUE(Sign(tank)->ActiveSelf());
  EXPECT_TRUE(tank->CanGetFish());
}

// Without a more-fish screen to offer, the camera is let go when the repair ends instead of
// staying on the tank.
TEST_F(TankTest, TheRepairLocksTheCameraAndReleasesItWithoutAMoreFishScreen) {
  auto* cam = world.CreateGameObject("Camera Rig")->AddComponent<CameraControllerR>();
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  tank->Break();
  tank->Repair();
  EXPECT_TRUE(cam->isLockTarget());
  Seconds(FishTankR::RepairWaitTime + 0.1f);
  EXPECT_FALSE(tank->IsRepairing());
  EXPECT_FALSE(cam->isLockTarget());
}

TEST_F(TankTest, ATankWithoutAModelBreaksAndIsRepairedWithoutFailing) {
  FishTankR* tank = Tank("tank", true, false);
  Build();
  Frames(1);
  tank->BonusFish(2);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  // Creatures jump in and swim even without a model, so Break has something to clear here.
  EXPECT_EQ(tank->SpawnedFishes().size(), 2u);
  tank->Break();
  EXPECT_EQ(tank->FishCount(), 0);
  EXPECT_TRUE(tank->SpawnedFishes().empty());
  EXPECT_FALSE(tank->IsBroken());  // without a model no flag is kept
  tank->Repair();
  Seconds(FishTankR::RepairWaitTime + 0.1f);
  EXPECT_FALSE(tank->IsRepairing());
}

TEST_F(TankTest, AModelSwapReseatsSwimmingAndFlyingCreaturesInTheNewModel) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  tank->BonusFish(3);
  Seconds(FishTankR::PushJumpTime + 0.1f);
  tank->BonusFish(1);
  // Leaves one creature in mid-jump beside three swimming ones, so the swap has to carry over both
  // sorts.
  Seconds(0.3f);
  ASSERT_EQ(tank->JumpingFishCount(), 1u);
  // This reference turns false once the object is destroyed, which is how the test sees the old
  // model go. The old pool is kept as a plain pointer and is only compared, never followed, after
  // the swap.
  engine::Ref<engine::GameObject> oldModel = tank->ModelManager()->CurrentModel();
  FishPoolR* oldPool = tank->Pool();
  int respawned = 0;
  engine::Subscription sub = tank->ModelManager()->OnRespawn.Listen([&](engine::GameObject*) {
    ++respawned;
    EXPECT_TRUE(oldModel);  // the old model is still there while the tank moves in
  });
  // The swap runs inside this call: the listener has fired and the new model is in place before
  // another frame passes. The old model is checked for removal only after the next frame.
  models->SetUsingModelID("tank_coral");
  EXPECT_EQ(respawned, 1);
  EXPECT_EQ(tank->ModelManager()->CurrentModel()->name(), "tank_coral(Clone)");
  EXPECT_NE(tank->Pool(), oldPool);
  Frames(1);
  EXPECT_FALSE(oldModel);
  ASSERT_EQ(tank->SpawnedFishes().size(), 4u);
  EXPECT_EQ(tank->JumpingFishCount(), 0u);
  for (const auto& f : tank->SpawnedFishes()) {
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Pool(), tank->Pool());
    EXPECT_TRUE(InTank(f.Get(), tank)) << glm::to_string(f->transform()->Position());
  }
  // The flying creature was seated by the swap, so its former jump must not land it again; that
  // would make 5 swimmers instead of 4.
  Seconds(FishTankR::PushJumpTime);
  EXPECT_EQ(tank->SpawnedFishes().size(), 4u);
  EXPECT_EQ(tank->FishCount(), 4);
}

TEST_F(TankTest, ASwapToAModelWithoutATemplateKeepsTheOldModel) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  auto missing = Model("tank_missing");
  // The path leads to no template. The swap then has to be given up before the current model is
  // removed, or the tank would be left without one.
  missing->Model = "Templates/TankModels/none";
  engine::GameObject* before = tank->ModelManager()->CurrentModel();
  models->SetUsingModelID("tank_missing");
  Frames(1);
  EXPECT_EQ(tank->ModelManager()->CurrentModel(), before);
  EXPECT_TRUE(quiet.Contains("has no template"));
}

TEST_F(TankTest, AChangeInAnotherModelCatalogLeavesTheTankModelAlone) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  engine::GameObject* before = tank->ModelManager()->CurrentModel();
  ListModelDataR statues;
  statues.ID = "AllStatueModels";
  // The change event is shared by all catalogs, so it is raised here with a foreign one; the tank
  // has to look at which catalog changed before it swaps.
  ListModelDataR::OnChangeUsingModel(&statues, "");
  EXPECT_EQ(tank->ModelManager()->CurrentModel(), before);
}

TEST_F(TankTest, TheTankCapacityFollowsTheProfile) {
  FishTankR* tank = Tank("tank");
  Build();
  Frames(1);
  // Set after the tank is built, so a capacity copied at set-up would fail here.
  DataManagerR::SetTankCapacity(25);
  EXPECT_EQ(tank->Capacity(), 25);
}

// With the game's own count indicator and repair bubble over the tank.
class TankIndicatorsTest : public TankTest {
 protected:
  TankIndicatorsTest() {
    // A missing template is skipped rather than dereferenced.
    if (engine::GameObject* followers = engine::Resources::Load<engine::GameObject>("Templates/Indicators/WorldFollowers"))
      world.Instantiate(*followers);
  }
  // Call it before Build, like Tank itself. The two pointers are overwritten by each call, so they
  // refer to the indicators of the last tank made.
  FishTankR* TankWithIndicators(const std::string& id) {
    FishTankR* tank = Tank(id);
    count = Child("Count", tank->transform())->AddComponent<TankCountFPR>();
    count->followerTemplate = engine::Resources::Load<TankCountFUIR>("Templates/Indicators/TankCount");
    bubble = Child("Repair", tank->transform())->AddComponent<ActionBubbleFPR>();
    bubble->followerTemplate = engine::Resources::Load<ActionBubbleFUIR>("Templates/Indicators/ActionBubble");
    return tank;
  }
  // Needs a follower to exist, so check HasFollower first.
  std::string CountText() { return count->Follower()->quantityText->text(); }

  TankCountFPR* count = nullptr;
  ActionBubbleFPR* bubble = nullptr;
};

TEST_F(TankIndicatorsTest, TheCountFollowsTheCommittedCreatures) {
  DataManagerR::SetTankCapacity(10);
  SaveCount("tank", 3);
  FishTankR* tank = TankWithIndicators("tank");
  Build();
  Frames(1);
  ASSERT_TRUE(count->HasFollower());
  EXPECT_EQ(CountText().substr(0, 2), "3/");
  tank->BonusFish(7);
  // No time passes after BonusFish, so the text already shows 3 + 7 = 10 while the seven are still
  // in the air. Only the part up to the slash is compared.
  EXPECT_EQ(CountText().substr(0, 3), "10/");
  EXPECT_FALSE(bubble->HasFollower());
}

TEST_F(TankIndicatorsTest, TheRepairBubbleStartsTheRepairTripOnceAndGoesAway) {
  GameManagerR* gm = world.CreateGameObject("Game")->AddComponent<GameManagerR>();
  FishTankR* tank = TankWithIndicators("tank");
  tank->PipeLevel = 4;
  Build();
  Frames(1);
  tank->Break();
  ASSERT_TRUE(bubble->HasFollower());
  // Kept because the bubble gives up its follower on the first click, and the second click has to
  // reach the same widget.
  ActionBubbleFUIR* shown = bubble->Follower();
  shown->OnClickMainButton();
  EXPECT_EQ(gm->PipeLevel, 4);
  EXPECT_FALSE(bubble->HasFollower());
  // Cleared so that a second run of the action would show as 4 again.
  gm->PipeLevel = 0;
  shown->OnClickMainButton();  // the action ran once
  EXPECT_EQ(gm->PipeLevel, 0);
}

TEST_F(TankIndicatorsTest, ABrokenTankAtStartShowsItsRepairBubble) {
  // The flag is in the store before the tank exists, so the bubble has to appear from set-up
  // alone, without a call to Break.
  SaveStore().SetInt("IsFishTankBrokentank", 1);
  TankWithIndicators("tank");
  Build();
  Frames(1);
  EXPECT_TRUE(bubble->HasFollower());
}

}  // namespace
