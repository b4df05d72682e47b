// Worker bots: the cycle (rest while no tank can take a creature, dive with one jump, catch up to
// five, deliver one per interaction, rest when the bag is empty), the choice of targets, pools and
// tanks, and the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/workers/WorkerFixture.h"

namespace workertest {

class WorkerTest : public WorkerFixture {};

// Follows one worker through a whole cycle. The probe below runs inside the wait and records what
// happens on the way; the totals are checked after it, then the rest with a full tank and the dive
// once there is room.
TEST_F(WorkerTest, ACycleDivesOnceCatchesFiveDeliversOneAtATimeThenRestsAndDivesAgainWhenThereIsRoom) {
  // One full bag exactly fills the tank, so the worker has to rest after its fifth delivery even
  // though a creature is left in the sea.
  DataManagerR::SetTankCapacity(5);
  FishTankR* tank = TankAt("tank", {8, 0, -8});
  Build();
  FishManagerR* pool = SeaPool(clown, {0, -0.3f, 22});
  std::vector<FishR*> fish;
  // Six creatures, one more than the bag holds, so that the limit ends the catching and not a lack
  // of targets.
  for (Vector3 at : {Vector3{-6, -0.3f, 20}, {-3, -0.3f, 23}, {0, -0.3f, 21}, {3, -0.3f, 24}, {6, -0.3f, 20}, {0, -0.3f, 30}})
    fish.push_back(FishAt(pool, at));
  WorkerBotR* w = Worker(true, {tank});
  engine::NavMeshAgent* agent = w->Mover()->Agent();

  int jumps = 0, deliveries = 0, maxBag = 0;
  bool wasJumping = false, dove = false, swam = false, carried = false;
  float clock = 0, lastDelivery = -1, shortestGap = 1e9f;
  int count = tank->FishCount();
  // The condition doubles as a probe: it has to be called once per frame, since each call adds one
  // frame to the clock and compares with the values of the call before.
  const bool done = RunUntil(
      [&] {
        clock += kFrame;
        const bool jumping = w->Jumper()->IsJumping();
        // Counts only the change from not jumping to jumping, so a jump that lasts many frames is
        // one jump.
        if (jumping && !wasJumping) ++jumps;
        wasJumping = jumping;
        const CharacterMotionState motion = w->Animator()->_cMotionState;
        if (motion == CharacterMotionState::Dive) dove = true;
        if (motion == CharacterMotionState::Swim && !swam) {
          swam = true;
          EXPECT_FLOAT_EQ(agent->speed, w->waterMoveSpeed) << "it swims at its sea speed";
        }
        maxBag = std::max(maxBag, w->MainBagData()->GetCount());
        if (motion == CharacterMotionState::Locomotion && w->MainBagData()->GetCount() > 1)
          carried = carried || w->Animator()->carrying;
        if (tank->FishCount() != count) {
          EXPECT_EQ(tank->FishCount(), count + 1) << "one creature per interaction";
          // The delivery that empties the bag may move the worker on to rest within the same
          // frame, so resting is accepted too, but only with an empty bag.
          EXPECT_TRUE(w->StateMachine()->IsIn<PopFishStateR>() || (w->MainBagData()->GetCount() == 0 && w->StateMachine()->IsIn<WorkerIdleStateR>()));
          // The first delivery has none before it, which the negative start value marks; five
          // deliveries give four gaps.
          if (lastDelivery >= 0) shortestGap = std::min(shortestGap, clock - lastDelivery);
          lastDelivery = clock;
          count = tank->FishCount();
          ++deliveries;
        }
        return deliveries == 5 && w->StateMachine()->IsIn<WorkerIdleStateR>();
      },
      90);
  ASSERT_TRUE(done) << "delivered " << deliveries << ", state " << w->StateMachine()->CurrentStateName;
  EXPECT_EQ(jumps, 1) << "one jump from the dive point";
  EXPECT_TRUE(dove);
  EXPECT_TRUE(swam);
  EXPECT_EQ(maxBag, WorkerBotR::BagCapacity);
  // The fixture sets the worker's caller to 0.2 s at both ends, and even the shortest gap must not
  // fall below that.
  EXPECT_GE(shortestGap, 0.2f) << "the interaction interval spaces the deliveries";
  EXPECT_EQ(w->MainBagData()->GetCount(), 0);
  // Six creatures less the five delivered. Which one is left depends on the worker's choices, so
  // they are counted and not named.
  EXPECT_EQ(std::count_if(fish.begin(), fish.end(), [](FishR* f) { return WorkerBotR::IsFree(f); }), 1) << "the sixth still swims";
  EXPECT_FLOAT_EQ(agent->speed, w->groundMoveSpeed) << "back on land";
  EXPECT_EQ(w->Animator()->_cMotionState, CharacterMotionState::Locomotion);
  EXPECT_TRUE(carried) << "it walks back laden";
  EXPECT_FALSE(w->Animator()->carrying) << "and empty-handed once the bag is empty";

  // The tank is full: it rests at its rest point, facing its way, and stays.
  ASSERT_TRUE(RunUntil([&] { return Flat(w, kRest) < 1.1f && w->IsSameRotation(rest->Rotation()); }, 15));
  // Reaching the rest point is not enough: three more seconds show that a full tank keeps the
  // worker there.
  Seconds(3);
  EXPECT_TRUE(w->StateMachine()->IsIn<WorkerIdleStateR>());
  EXPECT_LT(Flat(w, kRest), 1.1f);

  // Room again: it dives at its next logic step.
  tank->SetFishCount(4);
  // The logic runs once in so many frames, so a full interval is sure to contain a step; the extra
  // frame is a margin.
  Frames(kBotLogicInterval + 1);
  EXPECT_TRUE(w->StateMachine()->IsIn<DiveStateR>());
}

// What keeps a worker from diving: it rests while none of its tanks can take a creature.
enum class TankCase { Room, Full, Broken, Locked, FullButInfinite, None };
// The state of the only tank and whether the worker should dive; the same answer is expected from
// CanCatchFish and from the state it reaches.
struct RestCase {
  const char* name;
  TankCase tank;
  bool dives;
};

class WorkerRestTest : public WorkerFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(WorkerRestTest, ItRestsWhileNoWorkingTankCanTakeACreature) {
  const RestCase c = GetParam();
  DataManagerR::SetTankCapacity(5);
  FishTankR* tank = TankAt("tank", {8, 0, -8}, nullptr, c.tank != TankCase::Locked);
  tank->infinityCapacity = c.tank == TankCase::FullButInfinite;
  // The stored keys are a prefix followed by the tank's ID, here "tank". They are written before
  // Build() so that the tank wakes with them; a count of 5 equals the capacity set above.
  if (c.tank == TankCase::Full || c.tank == TankCase::FullButInfinite) prefs->SetInt("FishCounttank", 5);
  if (c.tank == TankCase::Broken) prefs->SetInt("IsFishTankBrokentank", 1);
  Build();
  Frames(1);
  // With no working tank the tank still stands in the world with room in it, so the worker must go
  // by its own list and not by what it could find.
  WorkerBotR* w = Worker(true, c.tank == TankCase::None ? std::vector<FishTankR*>{} : std::vector<FishTankR*>{tank});
  EXPECT_EQ(w->CanCatchFish(), c.dives);
  // The worker does nothing until its start delay is over; the remaining 0.6 s leaves time for the
  // steps that lead to the dive.
  Seconds(WorkerBotR::StartDelay + 0.6f);
  EXPECT_EQ(w->StateMachine()->IsIn<DiveStateR>(), c.dives) << w->StateMachine()->CurrentStateName;
  // What follows is about resting, so the cases that dive end here.
  if (c.dives) return;
  EXPECT_TRUE(w->StateMachine()->IsIn<WorkerIdleStateR>());
  ASSERT_TRUE(RunUntil([&] { return w->IsSameRotation(rest->Rotation()); }, 3)) << "it turns to the rest point's facing";
  // Two more seconds at rest catch a worker that would set off late.
  Seconds(2);
  EXPECT_TRUE(w->StateMachine()->IsIn<WorkerIdleStateR>());
  EXPECT_LT(Flat(w, kRest), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Tanks, WorkerRestTest,
                         ::testing::Values(RestCase{"Room", TankCase::Room, true}, RestCase{"Full", TankCase::Full, false},
                                           RestCase{"Broken", TankCase::Broken, false}, RestCase{"Locked", TankCase::Locked, false},
                                           RestCase{"FullButInfinite", TankCase::FullButInfinite, true},
                                           RestCase{"NoTank", TankCase::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A target that stops being free is dropped at the next logic step, and never taken even within
// reach.
enum class Spoil { CaughtByThePlayer, BeingCaught, ParkedInATank, BackInThePool };
class WorkerTargetTest : public WorkerFixture, public ::testing::WithParamInterface<Spoil> {};

// Offers two creatures, spoils the one the worker is after, and expects it to turn to the other.
// Each case ends the first one's freedom in a different way, and the worker must treat them alike.
TEST_P(WorkerTargetTest, ATargetThatIsNoLongerFreeIsDroppedAtTheNextLogicStepAndNeverTaken) {
  clown->CatchTime = 1000;  // a catch by someone else that outlasts the test
  TankAt("tank", {8, 0, -8});
  Build();
  FishManagerR* pool = SeaPool(clown, {0, -0.3f, 22});
  FishR* fish[2] = {FishAt(pool, {0, -0.3f, 22}), FishAt(pool, {4, -0.3f, 26})};
  // A second pool, away from the worker's tank and sea pool, to own the creature in the parked
  // case.
  engine::GameObject* water = world.CreateGameObject("Tank Water");
  water->transform()->SetPosition({30, 0, 30});
  FishPoolR* tankWater = water->AddComponent<FishPoolR>();
  WorkerBotR* w = Worker(true, {world.FindObjectOfType<FishTankR>()});
  // State gives null while the worker is in another state, so the pointer is tested before its
  // target is read.
  ASSERT_TRUE(RunUntil([&] { auto* s = State<CatchFishStateR>(w); return s && s->CatchingFish(); }, 10));
  // The creatures swim: whichever it chose first is spoilt.
  FishR* first = State<CatchFishStateR>(w)->CatchingFish();
  FishR* second = first == fish[0] ? fish[1] : fish[0];
  // Nothing may be in the bag yet, or the count of one below would not prove that the second
  // creature was the one taken.
  ASSERT_EQ(w->MainBagData()->GetCount(), 0);

  // The being-caught case starts a catch with an empty callback; the long catch time set above
  // keeps it unfinished until the test ends.
  switch (GetParam()) {
    case Spoil::CaughtByThePlayer: first->BeCatched(); break;
    case Spoil::BeingCaught: first->StartCatch([](FishR*) {}, 0); break;
    case Spoil::ParkedInATank: first->SetPool(tankWater, false); break;
    case Spoil::BackInThePool: first->Recyle(); break;
  }
  // Right beside the worker: taking it would be one logic step away.
  first->transform()->SetPosition(w->transform()->Position());
  // One full interval contains one logic step wherever in the interval the worker was. That step
  // has to drop the old target and choose the new one.
  Frames(kBotLogicInterval);
  CatchFishStateR* s = State<CatchFishStateR>(w);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->CatchingFish(), second) << "a new target at the next logic step";
  EXPECT_EQ(w->MainBagData()->GetCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return w->MainBagData()->GetCount() == 1; }, 10));
  EXPECT_FALSE(second->IsActiving()) << "the second one went into the bag";
  Seconds(2);
  // The spoilt creature was put within reach, so two more seconds with an unchanged count show
  // that it was passed over and not merely left for later.
  EXPECT_EQ(w->MainBagData()->GetCount(), 1) << "the spoilt one is never taken";
  EXPECT_EQ(s->CatchingFish(), nullptr) << "nothing free is left to chase";
}

INSTANTIATE_TEST_SUITE_P(Spoils, WorkerTargetTest,
                         ::testing::Values(Spoil::CaughtByThePlayer, Spoil::BeingCaught, Spoil::ParkedInATank, Spoil::BackInThePool),
                         [](const auto& info) {
                           switch (info.param) {
                             case Spoil::CaughtByThePlayer: return std::string("CaughtByThePlayer");
                             case Spoil::BeingCaught: return std::string("BeingCaught");
                             case Spoil::ParkedInATank: return std::string("ParkedInATank");
                             case Spoil::BackInThePool: return std::string("BackInThePool");
                           }
                           // Reached only by a value outside the enumerators; the lambda has to
                           // return a string on that path as well.
                           return std::string();
                         });

// The bot speed upgrade is applied before the worker starts; its own land speed keeps the step.
TEST_F(WorkerTest, TheBotSpeedUpgradeRaisesTheWorkersOwnLandSpeed) {
  FishTankR* tank = TankAt("tank", {8, 0, -8});
  Build();
  WorkerBotR* w = Worker(true, {tank});
  w->Mover()->speedIncrease = 0.5f;
  // Two levels of 0.5 add 1.0 to the land speed of 6 that the fixture gives, so the agent should
  // move at 7. Both are set before the first frame, ahead of the worker's start.
  w->Mover()->SetUpgradeLevel(2);
  Frames(1);
  EXPECT_FLOAT_EQ(w->Mover()->Agent()->speed, w->groundMoveSpeed + 1.0f);
}

// The worker stays locked, so it does not move and only its choice of pool is asked for. Level,
// lock and fill are then changed one after another to see which of them rules a pool out.
TEST_F(WorkerTest, ItFishesOnlyThePoolsOfItsTanksKindsThatThePlayersLevelAllowsAndATankCanTakeNow) {
  blue->LockLevel = 2;
  MarinerDataR* puffer = Kind("pufferfish");
  FishTankR* clownTank = TankAt("clown tank", {8, 0, -8});
  FishTankR* blueTank = TankAt("blue tank", {-8, 0, -8}, blue, false);
  Build();
  FishManagerR* clownPool = SeaPool(clown, {-8, -0.3f, 22});
  FishManagerR* bluePool = SeaPool(blue, {8, -0.3f, 22});
  SeaPool(puffer, {0, -0.3f, 34});
  WorkerBotR* w = Worker(false, {clownTank, blueTank});
  const auto& pools = w->FishPools();
  // The list goes by the kinds of the tanks, in their order. The blue tang pool is in it although
  // its tank is still locked: whether a tank can take a creature now is decided at each draw.
  ASSERT_EQ(pools.size(), 2u) << "the pufferfish pool is no pool of its tanks";
  EXPECT_EQ(pools[0].Get(), clownPool);
  EXPECT_EQ(pools[1].Get(), bluePool);

  blueTank->Unlock();
  for (int level : {0, 2}) {
    DataManagerR::SetLevel(level);
    std::set<FishManagerR*> drawn;
    // The choice is random, so the draws are gathered in a set. If both pools are equally likely,
    // 40 draws miss one of them about twice in a million million runs.
    for (int i = 0; i < 40; ++i) drawn.insert(w->GetRandomCatchableFishManager());
    if (level == 0) EXPECT_EQ(drawn, (std::set<FishManagerR*>{clownPool})) << "blue tang is above level 0";
    else EXPECT_EQ(drawn, (std::set<FishManagerR*>{clownPool, bluePool}));
  }
  // The level is still 2 after the loop, so from here only the tank's lock can keep blue tang out.
  prefs->SetInt(LockedFeatureR::IS_UNLOCK_KEY + "blue tank", 0);
  // Nothing it could not deliver: a kind whose tank is full or not bought yet is left in the sea.
  for (int i = 0; i < 40; ++i) EXPECT_NE(w->GetRandomCatchableFishManager(), bluePool) << "blue tang tank locked";
  // Blue tang is already ruled out by its lock, so filling the clownfish tank leaves nothing to
  // draw and the answer is null.
  prefs->SetInt("FishCountclown tank", DataManagerR::TankCapacity());
  EXPECT_EQ(w->GetRandomCatchableFishManager(), nullptr) << "clownfish tank full";
  // The tank is emptied again so that the next null can come only from the level: 0 against a lock
  // level of 1.
  prefs->SetInt("FishCountclown tank", 0);
  DataManagerR::SetLevel(0);
  clown->LockLevel = 1;
  EXPECT_EQ(w->GetRandomCatchableFishManager(), nullptr) << "no kind at the level";
}

TEST_F(WorkerTest, ItDeliversEachKindToItsOwnTankAndKeepsSearchingForAKindNoTankTakesYet) {
  MarinerDataR* puffer = Kind("pufferfish");
  FishTankR* clownTank = TankAt("clown tank", {10, 0, -8});
  FishTankR* blueTank = TankAt("blue tank", {-10, 0, -8}, blue);
  FishTankR* pufferTank = TankAt("puffer tank", {0, 0, -16}, puffer, false);
  Build();
  WorkerBotR* w = Worker(true, {clownTank, blueTank, pufferTank});
  // Waits until the worker has started and rests before the state is forced below, so that its own
  // start cannot replace that state.
  ASSERT_TRUE(RunUntil([&] { return w->StateMachine()->IsIn<WorkerIdleStateR>(); }, 2));
  BagDataR* bag = w->MainBagData();
  // The bag is filled by hand, which skips the dive and the catch. The kinds go in as blue tang,
  // pufferfish, clownfish, unlike the order of the tanks, so the two orders can be told apart.
  bag->Get(blue, 2);
  bag->Get(puffer, 1);
  bag->Get(clown, 2);
  w->ChangeState<PopFishStateR>();

  std::vector<FishTankR*> order;
  int counts[2] = {0, 0};
  FishTankR* tanks[2] = {clownTank, blueTank};
  ASSERT_TRUE(RunUntil(
      [&] {
        for (int i = 0; i < 2; ++i)
          if (tanks[i]->FishCount() != counts[i]) {
            EXPECT_EQ(tanks[i]->FishCount(), counts[i] + 1);
            counts[i] = tanks[i]->FishCount();
            EXPECT_LT(Flat(w, tanks[i]->transform()->Position()), WorkerBotR::DropRadius + 1.5f) << "delivered from beside the tank";
            // A tank is noted only when it differs from the last one. Two deliveries in a row give
            // one entry, and going back to a tank would add a third and fail the check below.
            if (order.empty() || order.back() != tanks[i]) order.push_back(tanks[i]);
          }
        return counts[0] == 2 && counts[1] == 2;
      },
      40));
  // The clownfish tank is first in the worker's list but served second. The pufferfish between
  // them is skipped, because its tank is locked, and does not hold up the kinds behind it.
  EXPECT_EQ(order, (std::vector<FishTankR*>{blueTank, clownTank})) << "the bag's order of kinds, one tank after the other";
  EXPECT_TRUE(RunUntil([&] { return Flat(w, kRest) < 1.1f; }, 5)) << "it waits at its rest point";
  Seconds(1);
  EXPECT_TRUE(w->StateMachine()->IsIn<PopFishStateR>()) << "a pufferfish is left and no tank takes it";
  EXPECT_EQ(bag->GetCount(), 1);
  EXPECT_EQ(pufferTank->FishCount(), 0) << "a locked tank takes nothing";

  // Unlocking the tank is all the test does here; the worker has to notice it, deliver the last
  // creature and go to rest by itself.
  pufferTank->Unlock();
  ASSERT_TRUE(RunUntil([&] { return w->StateMachine()->IsIn<WorkerIdleStateR>(); }, 20));
  EXPECT_EQ(pufferTank->FishCount(), 1);
  EXPECT_EQ(bag->GetCount(), 0);
}

// IsIdle means that no state has begun yet, which is not the same as the worker's own resting
// state: after the start the first is false while the second may be true.
TEST_F(WorkerTest, ALockedWorkerIsHiddenAndIdleUntilBoughtThenRestsHalfASecondLater) {
  FishTankR* tank = TankAt("tank", {8, 0, -8});
  Build();
  WorkerBotR* w = Worker(false, {tank});
  // Two seconds pass while it is locked, so that a start delay counted from its creation, and not
  // from the purchase, would show up below.
  Seconds(2);
  EXPECT_FALSE(w->gameObject()->ActiveSelf());
  EXPECT_TRUE(w->StateMachine()->IsIdle());
  w->Locked()->Unlock();
  EXPECT_TRUE(w->gameObject()->ActiveSelf());
  EXPECT_TRUE(w->Mover()->Agent()->enabled());
  // Stops a tenth of a second before the delay ends. The eight frames after it must cover that
  // tenth, which needs frames of at least 0.0125 s.
  Seconds(WorkerBotR::StartDelay - 0.1f);
  EXPECT_TRUE(w->StateMachine()->IsIdle());
  Frames(8);
  EXPECT_FALSE(w->StateMachine()->IsIdle());
  // The tank has room, so the worker may already have gone from resting to diving; either state
  // shows that it has started.
  EXPECT_TRUE(w->StateMachine()->IsIn<WorkerIdleStateR>() || w->StateMachine()->IsIn<DiveStateR>());
  EXPECT_EQ(w->MainBagData()->Capacity(), WorkerBotR::BagCapacity);
  EXPECT_FALSE(w->MainBagData()->IsInfinityCapacity());
}

}  // namespace workertest
