// The shop counter: the first-ever sale waits for a full till-tutorial queue, later sales serve
// whoever waits as soon as the player or a cashier is at the till, a full queue has no slot to
// give, and every payment lands in the counter's money pile.
#include <gtest/gtest.h>

#include "tests/game/counter/CounterFixture.h"

namespace countertest {

// Takes buyers through whole sales at the counter and checks the queue, the buyers' states and the
// money. Shop builds the scene, QueueBuyers brings buyers to the counter one at a time, and
// PlayerAt or TurnOnCashier puts someone at the till. The first-sale flag belongs to CashierDeskR
// as a whole, so tests about later sales clear it before Shop, and the others leave it set. Money
// is checked in two ways: Waiting reads the saved sum, while ProductCount counts the items on the
// pile, two for each buyer whatever was paid.
class CounterTest : public CounterFixture {};

TEST_F(CounterTest, TheFirstSaleWaitsForFiveBuyersThenServesAllOfThemInOneFrame) {
  Shop();
  ASSERT_TRUE(CashierDeskR::IsFirstCash());
  int tutorialChecks = 0;
  engine::Subscription s = CashierDeskR::OnFirstCashQueueFull.Listen([&](CashierDeskR*) { ++tutorialChecks; });
  // The player stands at the till from the start, so only the length of the queue can hold the
  // sale back.
  PlayerAt(kTill);
  ASSERT_NE(desk->trigger->StayingPlayer(), nullptr);

  std::vector<BuyerBotR*> buyers = QueueBuyers(4);
  ASSERT_EQ(desk->QueuedCount(), 4);
  Seconds(1);
  EXPECT_EQ(desk->QueuedCount(), 4) << "four buyers are not served the first time";
  EXPECT_EQ(tutorialChecks, 0);
  EXPECT_EQ(Waiting(), 0);

  // The fifth joins at its logic step; the counter's next step serves all five at once.
  BuyerBotR* fifth = manager->TrySpawnCustomer();
  ASSERT_NE(fifth, nullptr);
  buyers.push_back(fifth);
  ASSERT_TRUE(RunUntil([&] { return tutorialChecks > 0; }, 30));
  EXPECT_EQ(tutorialChecks, 1);
  // RunUntil stops as soon as the event is heard, which may be before the counter has served. One
  // more frame is allowed for that, and it must clear all five.
  if (desk->QueuedCount() == 5) Frames(1);
  EXPECT_EQ(desk->QueuedCount(), 0) << "all five served in one frame";
  for (BuyerBotR* b : buyers) EXPECT_TRUE(b->StateMachine()->IsIn<GoHomeStateR>());
  EXPECT_EQ(Waiting(), 5 * PriceOfKind());
  EXPECT_EQ(pile->ProductCount(), 10) << "two money items from each buyer";
  EXPECT_FALSE(CashierDeskR::IsFirstCash());
  // The default of 1 makes a missing key fail, so the flag must really have been written.
  EXPECT_FALSE(prefs->GetInt(CashierDeskR::FIRST_CASH_KEY, 1)) << "saved";
}

// One row for each mix of player and cashier; either one is enough for the sale.
struct TillCase {
  const char* name;
  bool playerAtTill;
  bool cashier;
  bool served;
};

class LaterSaleTest : public CounterFixture, public ::testing::WithParamInterface<TillCase> {};

TEST_P(LaterSaleTest, ASingleBuyerIsServedOnlyWhileSomeoneIsAtTheTill) {
  const TillCase c = GetParam();
  CashierDeskR::SetIsFirstCash(false);
  Shop();
  int tutorialChecks = 0;
  engine::Subscription s = CashierDeskR::OnFirstCashQueueFull.Listen([&](CashierDeskR*) { ++tutorialChecks; });
  BuyerBotR* buyer = QueueBuyers(1).at(0);
  Seconds(1);
  EXPECT_EQ(desk->QueuedCount(), 1) << "nobody at the till yet";
  EXPECT_TRUE(buyer->StateMachine()->IsIn<PayingStateR>());

  // Someone comes to the till only after the buyer has waited a second, so the sale can be put
  // down to them.
  if (c.cashier) desk->TurnOnCashier();
  if (c.playerAtTill) PlayerAt(kTill);
  Frames(1);
  EXPECT_EQ(desk->QueuedCount(), c.served ? 0 : 1) << c.name;
  EXPECT_EQ(buyer->StateMachine()->IsIn<GoHomeStateR>(), c.served) << c.name;
  EXPECT_EQ(Waiting(), c.served ? PriceOfKind() : 0) << c.name;
  EXPECT_EQ(pile->ProductCount(), c.served ? 2 : 0) << c.name;
  EXPECT_EQ(tutorialChecks, 0) << "no tutorial after the first sale";
}

INSTANTIATE_TEST_SUITE_P(Till, LaterSaleTest,
                         ::testing::Values(TillCase{"nobody", false, false, false}, TillCase{"the player", true, false, true},
                                           TillCase{"a cashier", false, true, true}, TillCase{"both", true, true, true}),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // "the player" becomes "theplayer".
                           std::string n = info.param.name;
                           std::erase(n, ' ');
                           return n;
                         });

TEST_F(CounterTest, AFullQueueGivesNoSlotAndAShortQueueStillMakesItsFirstSale) {
  Shop(3);
  PlayerAt(kTill);
  std::vector<BuyerBotR*> buyers = QueueBuyers(2);
  EXPECT_TRUE(desk->CanQueue());
  // Slots count from zero, so with two buyers queued the next one gets slot 2, the last of three.
  EXPECT_EQ(desk->GetQueueSlot(), desk->queuePositions[2].Get()) << "the slot at the queue's length";
  EXPECT_EQ(desk->QueuedCount(), 2) << "two of three: the first sale still waits";

  // The third fills the queue; a counter of three slots could never reach five, so it serves now.
  buyers.push_back(manager->TrySpawnCustomer());
  ASSERT_NE(buyers.back(), nullptr);
  // The cleared flag marks the sale as done, and all three buyers have paid by then.
  ASSERT_TRUE(RunUntil([&] { return !CashierDeskR::IsFirstCash(); }, 30));
  EXPECT_EQ(Waiting(), 3 * PriceOfKind());
  for (BuyerBotR* b : buyers) EXPECT_TRUE(b->StateMachine()->IsIn<GoHomeStateR>());
}

TEST_F(CounterTest, AFullQueueHasNoSlotForTheNextBuyer) {
  CashierDeskR::SetIsFirstCash(false);
  Shop(3);
  QueueBuyers(3);
  EXPECT_FALSE(desk->CanQueue());
  EXPECT_EQ(desk->GetQueueSlot(), nullptr);
  // Queuing the front buyer again must leave the count at 3.
  desk->Queue(desk->queingCustomers.front().Get());  // a buyer already queued is not queued twice
  EXPECT_EQ(desk->QueuedCount(), 3);
  PlayerAt(kTill);
  EXPECT_TRUE(desk->CanQueue()) << "served, the queue has room again";
}

TEST_F(CounterTest, ABuyerWithAnEmptyTankPaysNothingButTwoItemsStillFly) {
  CashierDeskR::SetIsFirstCash(false);
  Shop();
  BuyerBotR* buyer = manager->TrySpawnCustomer();
  ASSERT_NE(buyer, nullptr);
  ASSERT_TRUE(buyer->CarriedFishes().empty());
  // Called straight after the spawn, before any frame: the buyer has no fish yet and skips the
  // queue. The sum is therefore zero, but the two items and the walk home still follow.
  desk->Cash(buyer);
  EXPECT_EQ(Waiting(), 0);
  EXPECT_EQ(pile->ProductCount(), 2);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<GoHomeStateR>());
}

TEST_F(CounterTest, ABuyerGoneFromTheWorldLeavesTheQueue) {
  CashierDeskR::SetIsFirstCash(false);
  Shop();
  std::vector<BuyerBotR*> buyers = QueueBuyers(2);
  buyers[0]->Recyle();
  // No frame has run since the recycle, so the lookup itself must leave out the buyer who is gone:
  // one remains, and slot 1 is next.
  EXPECT_EQ(desk->GetQueueSlot(), desk->queuePositions[1].Get());
  PlayerAt(kTill);
  EXPECT_EQ(desk->QueuedCount(), 0);
  EXPECT_EQ(Waiting(), PriceOfKind()) << "only the buyer still there paid";
}

TEST_F(CounterTest, ACounterWithoutAPileStillSendsItsBuyersHome) {
  CashierDeskR::SetIsFirstCash(false);
  Shop();
  // The pile stays in the scene but the counter no longer points to it, so it must still be empty
  // at the end.
  desk->moneyContainer = nullptr;
  BuyerBotR* buyer = QueueBuyers(1).at(0);
  desk->TurnOnCashier();
  Frames(1);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<GoHomeStateR>());
  EXPECT_EQ(pile->ProductCount(), 0);
}

}  // namespace countertest
