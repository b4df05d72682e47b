// Visitors: the watch cycle with its money, the watch's length, the animator's rules, a clean
// start from the pool, and money that reaches the player's coins.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "game/bots/VisitorStates.h"
#include "tests/game/customers/CustomerFixture.h"

namespace customertest {

ENGINE_COMPONENT(FakeDeskR);

class VisitorTest : public CustomerFixture {
 protected:
  // Asks the machine's factory for the state object, whatever state the visitor is in now. That
  // lets a test read the planned watch count after the visitor has already gone back to the pool.
  VisitorViewingStateR* Viewing(VisitorBotR* v) { return v->StateMachine()->factory.GetState<VisitorViewingStateR>(); }
};

// Runs four full visits with the same pooled visitor. Each visit must drop exactly as many coins
// as its own plan said, so nothing may carry over from one visit to the next.
TEST_F(VisitorTest, AVisitorQueuesWatchesThreeToFiveTimesDroppingOneHundredEachThenGoesBackToThePool) {
  Hall();
  Build();
  NoAutoSpawn();
  Frames(2);
  std::vector<int> watchCounts;
  VisitorBotR* first = nullptr;
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    // The last visit's money has to go before the spawn, or the count of drops below would add two
    // visits together.
    for (MoneyProductR* m : DroppedMoney()) m->Recyle();
    VisitorBotR* v = hall->SpawnCustomer();
    ASSERT_NE(v, nullptr);
    if (!first) first = v;
    EXPECT_EQ(v, first) << "the pool hands the same visitor out again";
    EXPECT_TRUE(v->StateMachine()->IsIn<VisitorQueingStateR>());
    EXPECT_EQ(hall->QueueLength(), 1u);
    int goHomes = 0;
    engine::Subscription s = v->OnGoHome.Listen([&](VisitorBotR*) { ++goHomes; });
    ASSERT_TRUE(RunUntil([&] { return hall->IsViewing(v); }, 20)) << "let in";
    // Read once the visitor is let in and kept in a local, because the next visit makes a new plan
    // in the same pooled state object.
    const int planned = Viewing(v)->maxTimeWatch;
    EXPECT_GE(planned, 3);
    EXPECT_LE(planned, 5);
    ASSERT_TRUE(RunUntil([&] { return v->IsInPool(); }, 90)) << "back in the pool";
    watchCounts.push_back(planned);
    const std::vector<MoneyProductR*> money = DroppedMoney();
    ASSERT_EQ(static_cast<int>(money.size()), planned);
    for (MoneyProductR* m : money) EXPECT_EQ(m->Value(), VisitorBotR::MoneyValue);
    EXPECT_EQ(goHomes, 1);
    EXPECT_EQ(hall->ViewingCount(), 0u) << "forgotten as it went home";
    // Dropped where it stood: at viewing points.
    for (MoneyProductR* m : money) EXPECT_NEAR(m->transform()->Position().x, 3, 1.2f);
  }
  // The seeded source gives more than one plan over the visits.
  EXPECT_NE(*std::min_element(watchCounts.begin(), watchCounts.end()), *std::max_element(watchCounts.begin(), watchCounts.end()));
}

TEST_F(VisitorTest, AWatchLastsFourSecondsAtLeastAndNeverEndsBeforeTheWatchedEvent) {
  struct Case {
    const char* name;
    float clip;  // seconds of the watch clip
    float atLeast, atMost;
  };
  // The limits assume the clip's event sits at 95% of its length. A 7 s clip gives 6.65 s, with
  // 0.6 s of slack up to 7.25 s. In a 1 s clip the event comes long before 4 s, so there the
  // minimum decides.
  const Case cases[] = {
      {"short clip: the 4 s rule", 1.0f, 4.0f, 4.6f},
      {"long clip: its event", 7.0f, 7.0f * 0.95f, 7.0f * 0.95f + 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomerFixture::Hall(2, 3, c.clip);
    Build();
    NoAutoSpawn();
    VisitorBotR* v = hall->SpawnCustomer();
    // The pointer is tested before use on each poll, so a visitor that has no controller yet keeps
    // the wait going instead of crashing it.
    ASSERT_TRUE(RunUntil([&] { return v->AnimationController() && v->AnimationController()->IsWatching(); }, 30));
    const float start = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return !DroppedMoney().empty(); }, 20));
    const float lasted = world.time.time - start;
    EXPECT_GE(lasted, c.atLeast);
    EXPECT_LE(lasted, c.atMost);
    // Both cases run in one world. Money left from the first would end the second case's wait for
    // a drop at once and measure a watch of almost no time.
    world.Destroy(hall->gameObject());
    world.Destroy(v->gameObject());
    for (MoneyProductR* m : DroppedMoney()) world.Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(VisitorTest, AModelWithoutAnimatorStillFinishesItsWatches) {
  // A length of 0 gives a model without an animator, so no clip event can end a watch and the
  // visitor has to get through its plan without one.
  Hall(2, 3, /*watchLength=*/0);
  Build();
  NoAutoSpawn();
  VisitorBotR* v = hall->SpawnCustomer();
  EXPECT_TRUE(RunUntil([&] { return v->IsInPool(); }, 90));
  EXPECT_EQ(static_cast<int>(DroppedMoney().size()), Viewing(v)->maxTimeWatch);
}

TEST_F(VisitorTest, TheAnimatorHearsOnlyChangesOfStateButEveryCarryRequest) {
  engine::GameObject* g = world.CreateGameObject("Model");
  auto* animator = g->AddComponent<engine::Animator>();
  animator->controller = CustomerController(2);
  g->AddComponent<AnimationEventTriggerR>();
  auto* anim = g->AddComponent<CustomerAnimatorR>();
  Frames(1);
  // Reads the trigger and clears it, so each call tells of requests since the call before. No
  // frame runs between a request and its check, which leaves the animator no chance to use the
  // trigger up first.
  auto fired = [&] {
    const bool set = animator->GetBool(CustomerAnimatorR::ChangeStateParam);
    animator->ResetTrigger(CustomerAnimatorR::ChangeStateParam);
    return set;
  };
  anim->ChangeAnimation(CustomerAnimState::Idle);
  EXPECT_FALSE(fired()) << "it starts idle";
  anim->ChangeAnimation(CustomerAnimState::Run);
  EXPECT_TRUE(fired());
  EXPECT_EQ(animator->GetInteger(CustomerAnimatorR::StateParam), 1);
  anim->ChangeAnimation(CustomerAnimState::Run);
  EXPECT_FALSE(fired());
  anim->ChangeCarryingState(CarryingState::Fish);
  EXPECT_TRUE(fired());
  anim->ChangeCarryingState(CarryingState::Fish);
  EXPECT_TRUE(fired());
  EXPECT_EQ(animator->GetInteger(CustomerAnimatorR::CarryTypeParam), 1);
  anim->Watch();
  EXPECT_TRUE(anim->IsWatching());
  const int type = animator->GetInteger(CustomerAnimatorR::WatchTypeParam);
  EXPECT_TRUE(type == 0 || type == 1);
  // Still watching after 1.0 s and done after 2.2 s in all, so the end must fall between the two.
  Seconds(1.0f);
  EXPECT_TRUE(anim->IsWatching());
  Seconds(1.2f);
  EXPECT_FALSE(anim->IsWatching()) << "the clip's Watched event ended it";
}

TEST_F(VisitorTest, AVisitorTakenAgainFromThePoolStartsCleanInTheQueue) {
  Hall();
  Build();
  NoAutoSpawn();
  VisitorBotR* v = hall->SpawnCustomer();
  ASSERT_TRUE(RunUntil([&] { return hall->IsViewing(v); }, 20));
  ASSERT_TRUE(RunUntil([&] { return v->StateMachine()->IsIn<VisitorGoHomeStateR>(); }, 90));
  Frames(20);
  ASSERT_FALSE(v->IsInPool()) << "still on its way home";
  // Taken off the map half way home (a scene change does the same), then spawned again.
  v->Recyle();
  Frames(2);
  for (MoneyProductR* m : DroppedMoney()) m->Recyle();
  VisitorBotR* again = hall->SpawnCustomer();
  ASSERT_EQ(again, v);
  EXPECT_TRUE(v->StateMachine()->IsIn<VisitorQueingStateR>());
  Frames(60);
  EXPECT_FALSE(v->IsInPool()) << "it does not finish the old trip home";
  // The target has to be the first place in the queue. A target kept from the interrupted trip
  // would still point towards the way out.
  EXPECT_LT(engine::math::Magnitude(v->targetMove - hall->queuePositions[0]->Position()), 0.01f);
  EXPECT_TRUE(DroppedMoney().empty());
}

TEST_F(VisitorTest, DroppedMoneyReachesThePlayersCoinsWhenThePlayerWalksOverIt) {
  // The game's own visitor and money templates.
  auto visitor = engine::Resources::Load<engine::GameObject>("Templates/Customers/Visitor");
  ASSERT_NE(visitor, nullptr);
  Hall();
  hall->visitorTemplate = visitor->GetComponent<VisitorBotR>();
  Build();
  NoAutoSpawn();
  VisitorBotR* v = hall->SpawnCustomer();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->CurrentModel(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !DroppedMoney().empty(); }, 60));
  MoneyProductR* money = DroppedMoney().front();
  // Read before the player exists, so the difference at the end is the picked up money alone. The
  // next drop is a whole watch of at least 4 s away, so one second of play can add one value at
  // most.
  const int before = DataManagerR::Coin();
  MakePlayer(money->transform()->Position() + Vector3(0, 0, 0.2f));
  Seconds(1.0f);
  EXPECT_EQ(DataManagerR::Coin(), before + VisitorBotR::MoneyValue);
}

}  // namespace customertest
