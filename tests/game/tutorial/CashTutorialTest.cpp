// The till tutorial: the counter begins it when the first-ever sale's queue is full and
// completes it at the payment; later sales leave it alone.
#include <gtest/gtest.h>

#include "game/flow/DataIdentifierR.h"
#include "game/tutorial/TutorialR.h"
#include "tests/game/counter/CounterFixture.h"

namespace countertest {

class CashTutorialTest : public CounterFixture {
 protected:
  TutorialR* Till() {
    engine::GameObject* g = world.CreateGameObject("Cash Tutorial");
    g->AddComponent<DataIdentifierR>()->UniqueID = "cash";
    return g->AddComponent<TutorialR>();
  }
};

TEST_F(CashTutorialTest, TheFirstSalesFullQueueBeginsItAndThePaymentCompletesIt) {
  Shop();
  TutorialR* till = Till();
  desk->cashTutorial = till;
  QueueBuyers(4);
  Seconds(1);
  EXPECT_FALSE(till->IsBegan()) << "four buyers are not the first sale's queue";
  ASSERT_NE(manager->TrySpawnCustomer(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return till->IsBegan(); }, 30));
  EXPECT_FALSE(till->IsCompleted());
  PlayerAt(kTill);
  ASSERT_TRUE(RunUntil([&] { return till->IsCompleted(); }, 5));
  EXPECT_FALSE(CashierDeskR::IsFirstCash());
}

}  // namespace countertest
