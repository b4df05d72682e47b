// The counter's content in "Map 0": a counter with its queue, till zone, money pile and cashier
// slot; a customer manager sending buyers to it from the map's tanks; a cashier working it; and
// both the shop and the cashier for sale, locked on a new profile.
#include <gtest/gtest.h>

#include "game/bots/CashierBotR.h"
#include "tests/game/counter/CounterFixture.h"

namespace countertest {

class CounterContentTest : public CounterFixture {};

TEST_F(CounterContentTest, TheShopHasACounterBuyersACashierAndIsSoldLocked) {
  auto root = engine::Resources::Load<engine::GameObject>("Templates/Map0/Facilities");
  ASSERT_NE(root, nullptr);
  std::vector<CashierDeskR*> desks = root->GetComponentsInChildren<CashierDeskR>(true);
  ASSERT_EQ(desks.size(), 1u);
  CashierDeskR* d = desks[0];
  EXPECT_GE(d->QueueCount(), CashierDeskR::FIRST_CASH_CUSTOMER_NUM);
  for (const auto& q : d->queuePositions) EXPECT_NE(q.Get(), nullptr);
  EXPECT_NE(d->MoneyContainer(), nullptr);
  EXPECT_NE(d->trigger.Get(), nullptr);
  EXPECT_NE(d->CashierSlot(), nullptr);

  std::vector<CustomerManagerR*> managers = root->GetComponentsInChildren<CustomerManagerR>(true);
  ASSERT_EQ(managers.size(), 1u);
  CustomerManagerR* m = managers[0];
  EXPECT_EQ(m->GetNearestCashierDesk(), static_cast<ICashierDesk*>(d));
  EXPECT_EQ(m->fishTankDatas.size(), root->GetComponentsInChildren<FishTankR>(true).size()) << "every tank sells";
  for (const CustomerTankData& t : m->fishTankDatas) {
    EXPECT_NE(t.Tank.Get(), nullptr);
    EXPECT_FALSE(t.Weights.empty());
  }
  EXPECT_NE(m->buyerTemplate.Get(), nullptr);
  EXPECT_FALSE(m->customerSpawnPositions.empty());
  EXPECT_FALSE(m->customerHomePositions.empty());

  std::vector<CashierBotR*> cashiers = root->GetComponentsInChildren<CashierBotR>(true);
  ASSERT_EQ(cashiers.size(), 1u);
  EXPECT_EQ(cashiers[0]->WorkingDesk(), d);
  LockedFeatureR* cashierLock = cashiers[0]->GetComponent<LockedFeatureR>();
  ASSERT_NE(cashierLock, nullptr);
  EXPECT_FALSE(cashierLock->defaultUnlocked);
  // The counter and its buyers come with a locked feature above them.
  LockedFeatureR* shopLock = nullptr;
  for (engine::Transform* t = d->transform(); t && !shopLock; t = t->Parent()) shopLock = t->GetComponent<LockedFeatureR>();
  ASSERT_NE(shopLock, nullptr);
  EXPECT_FALSE(shopLock->defaultUnlocked);
  EXPECT_TRUE(m->transform()->IsChildOf(shopLock->transform()));
}

}  // namespace countertest
