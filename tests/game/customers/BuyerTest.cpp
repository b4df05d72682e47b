// Buyers: the cap by level and counter, the weighted choice of tank, the road from the tank to
// the counter and home, a full counter queue, and a shop without its counter.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "game/bots/BuyerStates.h"
#include "tests/game/customers/CustomerFixture.h"

namespace customertest {

// Tests call Shop() first, then fill the manager's fishTankDatas with Entry(). Both pointers refer
// to objects that belong to the world, and a second Shop() call overwrites them without destroying
// the earlier pair.
class BuyerTest : public CustomerFixture {
 protected:
  // Makes a manager whose start level is 1 and, when deskSlots is above zero, a counter with that
  // many places. With zero no desk is created or assigned, so `desk` stays null in a fresh test
  // and must not be used.
  CustomerManagerR* Shop(int deskSlots = 3) {
    manager = world.CreateGameObject("Shop")->AddComponent<CustomerManagerR>();
    manager->startLevel = 1;
    manager->caller.SetNextTime(1e9f);  // the tests spawn by hand
    manager->buyerTemplate = BotTemplate<BuyerBotR>("Buyer", ModelTemplate());
    manager->customerSpawnPositions = {Point("Spawn", {-10, 0, 0})};
    // The nearer exit is second in the list on purpose: from the first desk slot at (0, 0, -8) it
    // is about 12 m away and the other about 26 m. A choice that just took the first entry would
    // be noticed.
    manager->customerHomePositions = {Point("Far Exit", {-14, 0, 14}), Point("Near Exit", {-12, 0, -10})};
    if (deskSlots > 0) {
      desk = world.CreateGameObject("Desk")->AddComponent<FakeDeskR>();
      desk->transform()->SetPosition({0, 0, -10});
      // The slots run along -x from the desk, two metres in front of it: x is 0, -2 and -4 for the
      // default three.
      for (int i = 0; i < deskSlots; ++i) desk->slots.push_back(Point("Desk Slot", {-2.0f * i, 0, -8}));
      manager->cashierDesk = desk->gameObject();
    }
    return manager;
  }
  // The weights are a list by level, counted from the manager's start level; the tank pointer may
  // name a locked tank.
  CustomerTankData Entry(FishTankR* t, std::vector<int> weights) {
    CustomerTankData d;
    d.Tank = t;
    d.Weights = std::move(weights);
    return d;
  }

  CustomerManagerR* manager = nullptr;
  FakeDeskR* desk = nullptr;
};

TEST_F(BuyerTest, TheCapIsLevelPlusFourAtMostTenAndAtMostTheCountersQueueSlots) {
  struct Case {
    int level, deskSlots, cap;
  };
  // Level 1 gives 1 + 4 = 5 and level 12 gives 16, cut to 10. In the last two rows the counter
  // decides: level 6 would allow 10, but three slots leave 3.
  const Case cases[] = {{1, 20, 5}, {5, 20, 9}, {6, 20, 10}, {12, 20, 10}, {6, 3, 3}, {1, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.deskSlots << " slots");
    DataManagerR::SetLevel(c.level);
    Shop(c.deskSlots);
    Frames(1);
    EXPECT_EQ(manager->maxCustomer, c.cap);
    // Both objects go before the next case, because Shop() replaces the pointers and the old
    // manager and desk would otherwise live on beside the new ones.
    world.Destroy(manager->gameObject());
    world.Destroy(desk->gameObject());
    Frames(1);
  }
  // A level-up raises it at once.
  DataManagerR::SetLevel(2);
  Shop(20);
  Frames(1);
  EXPECT_EQ(manager->maxCustomer, 6);
  // No frame runs between the level-up and the check, so the manager has to raise its cap within
  // this call: 2 + 4 = 6 becomes 7.
  DataManagerR::Uplevel();
  EXPECT_EQ(manager->maxCustomer, 7);
}

TEST_F(BuyerTest, TanksArePickedByTheirWeightAtTheLevelLockedOnesNeverAndOnesWithoutWeightsAreSkipped) {
  FishTankR* a = Tank("a");
  FishTankR* b = Tank("b");
  FishTankR* locked = Tank("locked", /*unlocked=*/false);
  FishTankR* bare = Tank("bare");
  Shop();
  // At level 1 the first weight counts, so a has 3 and b has 1 of a total of 4. The locked tank's
  // 100 must drop out of the total as well as out of the result, or a would come far below its
  // 0.75.
  manager->fishTankDatas = {Entry(a, {3, 3}), Entry(locked, {100}), Entry(b, {1, 1}), Entry(bare, {})};
  Build();
  Frames(1);
  int fromA = 0, fromB = 0, other = 0;
  for (int i = 0; i < 4000; ++i) {
    const CustomerTankData* d = manager->PickTank(1);
    ASSERT_NE(d, nullptr);
    (d->Tank.Get() == a ? fromA : d->Tank.Get() == b ? fromB : other)++;
  }
  EXPECT_EQ(other, 0);
  // With 4000 draws the standard deviation of the share is about 0.007, so a tolerance of 0.03 is
  // over four times that and chance hardly ever fails the test.
  EXPECT_NEAR(fromA / 4000.0, 0.75, 0.03);
  // The 3 is the place of the bare tank in the list. The message must come once although
  // PickTank() ran 4000 times.
  EXPECT_EQ(quiet.Count("fishTankDatas[3] has no Weights"), 1u);

  // The level indexes the list clamped at both ends: below the first level the first entry, far
  // above it the last.
  manager->fishTankDatas = {Entry(a, {1, 0, 0}), Entry(b, {0, 0, 1})};
  manager->startLevel = 3;
  // The index is the level minus the start level 3, held within 0 to 2: level 1 gives -2 and
  // becomes 0, level 5 gives 2, level 40 gives 37 and becomes 2. At those indexes one of the two
  // weights is zero, so the draw has a single possible result.
  for (auto [level, want] : {std::pair{1, a}, {3, a}, {5, b}, {40, b}}) {
    SCOPED_TRACE(level);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->PickTank(level)->Tank.Get(), want);
  }
  // An entry with no weights at all answers 0 instead of indexing an empty list.
  EXPECT_EQ(CustomerTankData{}.WeightAt(3, 1), 0);
}

// Follows one visit from spawn to pool. The steps depend on each other, so the ones that later
// steps build on use ASSERT and stop the test.
TEST_F(BuyerTest, ABuyerTakesACreatureQueuesAtTheCounterPaysAndWalksToTheNearestExit) {
  DataManagerR::SetLevel(1);
  tank = Tank("tank");
  tank->transform()->SetPosition({8, 0, 0});
  Shop();
  manager->fishTankDatas = {Entry(tank, {1})};
  Build();
  Frames(1);
  tank->BonusFish(3);
  // Added creatures can't be taken until their jump into the tank is over, hence the wait before
  // CanPopFish() is checked.
  Seconds(FishTankR::PushJumpTime + 0.2f);
  ASSERT_TRUE(tank->CanPopFish());

  BuyerBotR* buyer = manager->TrySpawnCustomer();
  ASSERT_NE(buyer, nullptr);
  EXPECT_LT(engine::math::Magnitude(buyer->transform()->Position() - Vector3(-10, 0, 0)), 0.01f);
  ASSERT_EQ(buyer->Orders().size(), 1u);
  EXPECT_EQ(buyer->Orders()[0].Product.get(), tank->MarinerData());
  EXPECT_EQ(buyer->Orders()[0].TotalQuantity, 1);
  EXPECT_EQ(manager->SpawnedCustomers().size(), 1u);
  ASSERT_NE(buyer->ShoppingTank(), nullptr);
  EXPECT_FALSE(buyer->ShoppingTank()->gameObject()->ActiveSelf());
  // The two waits bracket the half-second delay: at 0.4 s the buyer has not started, at 0.6 s it
  // has.
  Seconds(0.4f);
  EXPECT_FALSE(buyer->StateMachine()->IsIn<BuyingStateR>()) << "half a second before it starts";
  Seconds(0.2f);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<BuyingStateR>());
  EXPECT_EQ(buyer->TargetTank(), tank);
  // The buyer aims at a point on a circle round the tank, not at its centre, so the distance is
  // compared with the radius.
  EXPECT_NEAR(engine::math::Magnitude(buyer->targetMove - tank->transform()->Position()), BuyingStateR::TankRingRadius, 0.01f);

  // The hand-over is the moment when several things change together: the carried tank is shown,
  // the tank's count falls from 3 to 2 and the carry pose is set.
  ASSERT_TRUE(RunUntil([&] { return !buyer->CarriedFishes().empty(); }, 20));
  EXPECT_TRUE(buyer->ShoppingTank()->gameObject()->ActiveSelf());
  EXPECT_EQ(tank->FishCount(), 2);
  EXPECT_EQ(buyer->AnimationController()->CurrentCarry(), CarryingState::Fish);
  ASSERT_TRUE(RunUntil([&] { return desk->queued.size() == 1; }, 20));
  EXPECT_EQ(desk->queued[0], buyer);
  EXPECT_LT(engine::math::Magnitude(buyer->transform()->Position() - desk->slots[0]->Position()), 1.1f);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<PayingStateR>());
  // Nothing but the counter ends the paying state, so two idle seconds must leave it unchanged.
  Seconds(2);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<PayingStateR>()) << "it waits to be served";

  // The creature is kept here, while the buyer still carries it, so that its own return to the
  // pool can be checked after the buyer has gone.
  engine::Ref<FishR> carried = buyer->CarriedFishes()[0];
  desk->ServeAll();
  EXPECT_TRUE(buyer->StateMachine()->IsIn<GoHomeStateR>());
  // The manager drops the buyer from its list when it starts home and not when it reaches the
  // exit, so its place under the cap is free while it is still walking.
  EXPECT_TRUE(manager->SpawnedCustomers().empty()) << "forgotten as it starts home";
  EXPECT_LT(engine::math::Magnitude(buyer->targetMove - manager->customerHomePositions[1]->Position()), 0.01f) << "the nearer exit";
  ASSERT_TRUE(RunUntil([&] { return buyer->IsInPool(); }, 20));
  EXPECT_TRUE(carried->IsInPool()) << "its creature went back to the creature pool";
  EXPECT_FALSE(buyer->Mover()->Agent()->enabled());
}

// Samples one jump at its start, at its middle and just after its end, so the wait lengths have to
// follow ShoppingTankR::JumpTime.
TEST_F(BuyerTest, TheCreatureJumpsIntoTheCarriedTankShrinkingAndTheTankSplashesAsItLands) {
  DataManagerR::SetLevel(1);
  tank = Tank("tank");
  Shop();
  manager->fishTankDatas = {Entry(tank, {1})};
  Build();
  Frames(1);
  tank->BonusFish(2);
  Seconds(FishTankR::PushJumpTime + 0.2f);
  BuyerBotR* buyer = manager->TrySpawnCustomer();
  ASSERT_NE(buyer, nullptr);
  ShoppingTankR* carried = buyer->ShoppingTank();
  ASSERT_NE(carried, nullptr);
  // RunUntil() stops as soon as the creature is in the carried tank, which is the start of the
  // jump. The checks up to the next wait rely on no more time having passed.
  ASSERT_TRUE(RunUntil([&] { return !carried->fishes.empty(); }, 20));
  FishR* fish = carried->fishes[0].Get();
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->transform()->Parent(), carried->transform());
  EXPECT_GT(engine::math::Magnitude(fish->transform()->LocalPosition()), 0.05f) << "it jumps from where it was handed over";
  EXPECT_FALSE(carried->tankAnim->isPlaying());
  Seconds(ShoppingTankR::JumpTime / 2);
  // Halfway through, the scale must lie strictly between full size and FishScale, which rules out
  // a size that changes in one step at either end.
  EXPECT_LT(fish->transform()->LocalScale().x, 1.0f);
  EXPECT_GT(fish->transform()->LocalScale().x, ShoppingTankR::FishScale);
  EXPECT_FALSE(carried->tankAnim->isPlaying()) << "still in the air";
  // Two steps are added to the second half so that rounding of frame times can't leave the jump
  // unfinished at the checks.
  Seconds(ShoppingTankR::JumpTime / 2 + 2 * botstest::kStep);
  EXPECT_LT(engine::math::Magnitude(fish->transform()->LocalPosition()), 0.01f);
  EXPECT_NEAR(fish->transform()->LocalScale().x, ShoppingTankR::FishScale, 1e-3f);
  EXPECT_TRUE(carried->tankAnim->IsPlaying("Splash")) << "as it lands";
  EXPECT_EQ(carried->GetTotalValue(), tank->MarinerData()->Price);
  // The end of the visit empties it, and the creature is its normal size when swimming again.
  carried->Clear();
  EXPECT_TRUE(carried->fishes.empty());
  EXPECT_TRUE(fish->IsInPool());
  // The total follows the creatures held, so it falls back to 0 with them.
  EXPECT_EQ(carried->GetTotalValue(), 0);
}

TEST_F(BuyerTest, ABuyerAimsAtAWalkablePointBesideItsTankEvenWhereTheCircleCutsANeighbour) {
  DataManagerR::SetLevel(1);
  tank = Tank("tank");
  tank->transform()->SetPosition({8, 0, 0});
  // The next tank along, 6 m away: part of the circle round the first lies inside it.
  botstest::AddSource(world, {14, 1, 0}, {4, 2, 4}, engine::NavArea::NotWalkable);
  Shop();
  manager->fishTankDatas = {Entry(tank, {1})};
  Build();
  Frames(1);
  BuyerBotR* buyer = manager->TrySpawnCustomer();
  ASSERT_NE(buyer, nullptr);
  // Longer than the half-second delay, so that the current state is the buying state and the cast
  // below succeeds.
  Seconds(0.6f);
  auto* buying = dynamic_cast<BuyingStateR*>(buyer->StateMachine()->CurrentState());
  ASSERT_NE(buying, nullptr);
  int insideTheCircle = 0;
  // A new target is drawn 360 times so that some draws land on the stretch of the circle that the
  // neighbour covers; a single draw could miss it.
  for (int i = 0; i < 360; ++i) {
    buying->GetNewTarget();
    const Vector3 aim = buyer->targetMove;
    engine::NavMeshHit hit;
    // The query may move the point by up to 0.3 m, so success alone is not enough. The check that
    // follows wants the found point within 0.05 m of the aim, which means the aim itself is on the
    // ground.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(aim, &hit, 0.3f, engine::NavMesh::AreaMask(engine::NavArea::Land)))
        << "aim " << aim.x << ", " << aim.z << " is off the walkable ground";
    EXPECT_LT(botstest::Flat(aim, hit.position), 0.05f) << "aim " << aim.x << ", " << aim.z;
    // Counts aims more than half a metre inside the circle. An aim that was not moved lies on the
    // circle itself and adds 0.
    insideTheCircle += botstest::Flat(aim, tank->transform()->Position()) < BuyingStateR::TankRingRadius - 0.5f;
  }
  // At least one moved aim is needed, otherwise the neighbour never came into play and the loop
  // above proved nothing about it.
  EXPECT_GT(insideTheCircle, 0) << "the points the neighbour covers moved to its edge";
  // And from such a point it arrives and takes its creature.
  tank->BonusFish(1);
  Seconds(FishTankR::PushJumpTime + 0.2f);
  EXPECT_TRUE(RunUntil([&] { return !buyer->CarriedFishes().empty(); }, 20));
}

TEST_F(BuyerTest, ABuyerFindsAFullQueueWaitsWhereItStandsAndJoinsOnlyOnceThereIsRoom) {
  DataManagerR::SetLevel(1);
  tank = Tank("tank");
  Shop(/*deskSlots=*/1);
  manager->fishTankDatas = {Entry(tank, {1})};
  // The counter has a free slot but refuses everybody, which looks to the buyer like a full queue
  // and can be ended later by setting the flag.
  desk->open = false;
  Build();
  Frames(1);
  BuyerBotR* buyer = manager->TrySpawnCustomer();
  ASSERT_NE(buyer, nullptr);
  Seconds(0.6f);
  // Sends the buyer straight to the queue step without a creature, since only the waiting matters
  // here.
  buyer->Queue();
  // One second lets any movement left from the buying state die out before the position is noted.
  Seconds(1);
  const Vector3 at = buyer->transform()->Position();
  Seconds(5);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<QueingStateR>());
  EXPECT_TRUE(desk->queued.empty()) << "no joining a full queue";
  EXPECT_LT(engine::math::Magnitude(buyer->transform()->Position() - at), 0.1f) << "it stays put";
  // Without this distance a buyer that had walked to the slot and waited there would also pass as
  // staying put.
  EXPECT_GT(engine::math::Magnitude(at - desk->slots[0]->Position()), 3) << "away from the slot";
  desk->open = true;
  ASSERT_TRUE(RunUntil([&] { return desk->queued.size() == 1; }, 20));
  EXPECT_TRUE(buyer->StateMachine()->IsIn<PayingStateR>());
}

TEST_F(BuyerTest, WithoutACounterBuyersWaitInTheQueueStateAndTheShopSaysSoOnce) {
  DataManagerR::SetLevel(1);
  tank = Tank("tank");
  Shop(/*deskSlots=*/0);
  manager->fishTankDatas = {Entry(tank, {1})};
  Build();
  Frames(1);
  EXPECT_EQ(manager->maxCustomer, 5) << "capped by the level alone";
  tank->BonusFish(1);
  Seconds(FishTankR::PushJumpTime + 0.2f);
  BuyerBotR* buyer = manager->TrySpawnCustomer();
  ASSERT_TRUE(RunUntil([&] { return buyer->StateMachine()->IsIn<QueingStateR>(); }, 20));
  // Ten seconds in the state give the buyer many chances to ask for the counter, so a message for
  // each attempt would push the count below past 1.
  Seconds(10);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<QueingStateR>());
  EXPECT_FALSE(buyer->IsInPool());
  EXPECT_EQ(quiet.Count("has no cashier desk yet"), 1u);
}

TEST_F(BuyerTest, SpawningStopsBelowTheStartLevelAtTheCapAndWithoutUnlockedTanksOrExits) {
  DataManagerR::SetLevel(1);
  tank = Tank("tank");
  FishTankR* locked = Tank("locked", false);
  Shop();
  // The shop starts with a locked tank only, and each later step removes one obstacle and sets up
  // the next, so each refusal has one cause.
  manager->fishTankDatas = {Entry(locked, {1})};
  Build();
  Frames(1);
  EXPECT_EQ(manager->TrySpawnCustomer(), nullptr) << "only a locked tank";
  manager->fishTankDatas.push_back(Entry(tank, {1}));
  manager->startLevel = 2;
  EXPECT_EQ(manager->TrySpawnCustomer(), nullptr) << "below the start level";
  manager->startLevel = 1;
  // Level 1 would allow 5, so the three queue slots are what limits the shop here.
  ASSERT_EQ(manager->maxCustomer, 3) << "three queue slots";
  for (int i = 0; i < 3; ++i) EXPECT_NE(manager->TrySpawnCustomer(), nullptr);
  EXPECT_EQ(manager->TrySpawnCustomer(), nullptr) << "at the cap";
  EXPECT_EQ(manager->SpawnedCustomers().size(), 3u);
  // The cap is lifted by hand above the three buyers present, so that the missing exits are the
  // one reason left to refuse.
  manager->maxCustomer = 10;
  manager->customerHomePositions.clear();
  EXPECT_EQ(manager->TrySpawnCustomer(), nullptr);
  // The second attempt is there for the count that follows: both are refused, but the message
  // comes once.
  EXPECT_EQ(manager->TrySpawnCustomer(), nullptr);
  EXPECT_EQ(quiet.Count("has no customerHomePositions"), 1u);
}

TEST_F(BuyerTest, ABuyerTakenAgainFromThePoolStartsCleanInsteadOfRecyclingItselfAtOnce) {
  DataManagerR::SetLevel(1);
  Shop();
  Build();
  Frames(1);
  tank = Tank("tank");
  // The tank was made after the first Build(), so it is called again to take the tank in.
  Build();
  manager->fishTankDatas = {Entry(tank, {1})};
  BuyerBotR* buyer = manager->TrySpawnCustomer();
  Seconds(0.6f);
  buyer->GoHome();  // half way home...
  Frames(10);
  ASSERT_FALSE(buyer->IsInPool());
  // Recycling here leaves the buyer in the middle of its go-home state, which is what the next
  // spawn has to clear.
  buyer->Recyle();  // ...and taken off the map
  Frames(2);
  BuyerBotR* again = manager->TrySpawnCustomer();
  // The pool must hand back the same object, otherwise a fresh buyer would pass the checks below
  // without proving anything.
  ASSERT_EQ(again, buyer);
  // Still inside the half-second delay, when a left-over go-home state would be the one running
  // and could send the buyer back to the pool.
  Seconds(0.3f);
  EXPECT_FALSE(buyer->IsInPool()) << "no recycling on the old state";
  EXPECT_EQ(manager->SpawnedCustomers().size(), 1u);
  // The two waits add up to 0.6 s, past the delay, so the buyer must have begun a normal visit.
  Seconds(0.3f);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<BuyingStateR>());
}

}  // namespace customertest
