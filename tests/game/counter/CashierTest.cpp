// Cashier bots: a bought cashier staffs its counter from its first logic step after the start
// delay, walks to the cashier slot and turns to the slot's facing; a locked one staffs nothing.
#include <gtest/gtest.h>

#include "game/bots/CashierBotR.h"
#include "game/bots/CashierStates.h"
#include "tests/game/counter/CounterFixture.h"

namespace countertest {

class CashierTest : public CounterFixture {
 protected:
  // A cashier at (-8, 0, -16) for the counter; locked unless `unlocked`. Made after the shop, so
  // it wakes at once when unlocked.
  CashierBotR* Cashier(bool unlocked) {
    engine::GameObject* g = world.CreateGameObject("Cashier");
    g->SetActive(false);
    g->transform()->SetPosition({-8, 0, -16});
    g->AddComponent<DataIdentifierR>()->UniqueID = "cashier";
    auto* agent = g->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 40;
    g->AddComponent<BotMoverR>()->targetSpeed = 4;
    g->AddComponent<LockedFeatureR>()->defaultUnlocked = unlocked;
    world.CreateGameObject("Model", g->transform())->AddComponent<CustomerAnimatorR>();
    CashierBotR* c = g->AddComponent<CashierBotR>();
    c->WorkingDesk_ = desk;
    g->SetActive(true);
    return c;
  }
  float DistanceToSlot(CashierBotR* c) {
    return engine::math::Magnitude(c->transform()->Position() - desk->cashierSlot->Position());
  }
};

TEST_F(CashierTest, TheCounterIsStaffedFromTheFirstLogicStepAfterTheDelayWhileTheCashierStillWalks) {
  CashierDeskR::SetIsFirstCash(false);
  Shop();
  CashierBotR* cashier = Cashier(true);
  Seconds(CashierBotR::StartDelay - 0.1f);
  EXPECT_FALSE(desk->HasCashier()) << "before the start delay";
  EXPECT_TRUE(cashier->StateMachine()->IsIdle());
  Seconds(0.1f + 16 * kFrame);
  EXPECT_TRUE(cashier->StateMachine()->IsIn<CashingStateR>());
  EXPECT_TRUE(desk->HasCashier());
  EXPECT_GT(DistanceToSlot(cashier), 3.0f) << "still on its way";

  // A buyer who queues now pays without the player at the till.
  BuyerBotR* buyer = QueueBuyers(1).at(0);
  Frames(1);
  EXPECT_EQ(desk->QueuedCount(), 0);
  EXPECT_TRUE(buyer->StateMachine()->IsIn<GoHomeStateR>());
  EXPECT_EQ(Waiting(), PriceOfKind());
}

TEST_F(CashierTest, AtItsSlotTheCashierTurnsToTheSlotsFacing) {
  Shop();
  CashierBotR* cashier = Cashier(true);
  ASSERT_TRUE(RunUntil([&] { return cashier->IsReachedTarget() && DistanceToSlot(cashier) < 1.5f; }, 20));
  ASSERT_TRUE(RunUntil([&] { return cashier->IsSameRotation(desk->cashierSlot->Rotation()); }, 5));
  Seconds(1);
  EXPECT_TRUE(cashier->IsSameRotation(desk->cashierSlot->Rotation())) << "it stays turned";
  EXPECT_LT(DistanceToSlot(cashier), 1.5f) << "it never leaves its slot";
}

TEST_F(CashierTest, ALockedCashierStaffsNothingUntilItIsBought) {
  CashierDeskR::SetIsFirstCash(false);
  Shop();
  CashierBotR* cashier = Cashier(false);
  Seconds(2);
  EXPECT_FALSE(cashier->gameObject()->ActiveSelf()) << "hidden while locked";
  EXPECT_FALSE(desk->HasCashier());
  cashier->Locked()->Unlock();
  ASSERT_TRUE(RunUntil([&] { return desk->HasCashier(); }, 3));
}

}  // namespace countertest
