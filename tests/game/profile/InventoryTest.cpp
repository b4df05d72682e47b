// Item stocks, required amounts, and stocks that refill over time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/profile/LimitedInventory.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

using profile_test::Profile;

// A fixed local time, far from any daylight-saving change.
const DateTime kT0(2026, 1, 15, 12, 0, 0, DateTimeKind::Local);

TEST(InventoryTest, StockStartsAtItsDefaultAndReportsEveryChange) {
  Profile p;
  auto item = p.Make<InventoryData>("shell");
  item->defaultQuantity = 3;
  std::vector<std::string> seen;
  auto sub = InventoryData::OnChangeQuantity.Listen(
      [&](InventoryData* i, bool up) { seen.push_back(i->ID + (up ? "+" : "-") + std::to_string(i->Quantity())); });
  EXPECT_EQ(item->Quantity(), 3);
  item->AddQuantity(2);
  EXPECT_FALSE(item->TryConsume(6));
  EXPECT_TRUE(item->TryConsume(5));
  item->SetQuantity(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"shell+5", "shell-0", "shell+7"}));
}

TEST(InventoryTest, RequirementsAreCheckedAndPaidTogether) {
  Profile p;
  auto shell = p.Make<InventoryData>("shell"), pearl = p.Make<InventoryData>("pearl");
  shell->SetQuantity(5);
  pearl->SetQuantity(1);
  ListTemporaryInventory price;
  EXPECT_TRUE(price.HasEnoughQuantities());  // nothing required
  price.Temporaries.resize(2);
  price.Temporaries[0].Data = Profile::Ref(shell);
  price.Temporaries[0].Quantity = 4;
  price.Temporaries[1].Data = Profile::Ref(pearl);
  price.Temporaries[1].Quantity = 2;
  EXPECT_FALSE(price.HasEnoughQuantities());
  EXPECT_EQ(price.GetNotEnoughInventory(), pearl.get());
  price.SubtractQuantity();  // pays what it can, line by line
  EXPECT_EQ(shell->Quantity(), 1);
  EXPECT_EQ(pearl->Quantity(), 1);
  price.AddQuantity();
  EXPECT_EQ(shell->Quantity(), 5);
  EXPECT_EQ(pearl->Quantity(), 3);
  EXPECT_TRUE(price.HasEnoughQuantities());
  EXPECT_EQ(price.GetNotEnoughInventory(), nullptr);
}

class LimitedTest : public ::testing::Test {
 protected:
  LimitedTest() {
    heart->MaxQuantity = 5;
    heart->TimeRefill = 60;
    heart->SetClock([this] { return now; });
  }
  Profile p;
  std::shared_ptr<LimitedInventory> heart = p.Make<LimitedInventory>("heart");
  DateTime now = kT0;
};

TEST_F(LimitedTest, RefillPaysWholeUnitsAndReturnsTheSecondsLeft) {
  struct Case {
    int stock;
    double elapsed;  // since the stored period start
    int stockAfter, secondsLeft;
    double startMoved;
  };
  const std::vector<Case> cases = {
      {1, 150, 3, 30, 120},  // two whole units, 30 s into the third
      {1, 59, 1, 1, 0},
      {4, 600, 5, 60, 600},  // clamped at the maximum; the start still moves by every unit paid
      {5, 1000, 5, 0, 0},    // full: nothing happens
      {2, -30, 2, 60, 0},    // a start in the future counts as no time at all
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("stock " + std::to_string(k.stock) + ", " + std::to_string(k.elapsed) + " s");
    heart->SetQuantity(k.stock);
    const DateTime start = kT0.AddSeconds(-k.elapsed);
    heart->SetTimeStartCountDownHeart(start);
    EXPECT_EQ(heart->Refill(), k.secondsLeft);
    EXPECT_EQ(heart->Quantity(), k.stockAfter);
    EXPECT_DOUBLE_EQ(heart->TimeStartCountDownHeart().SecondsSince(start), k.startMoved);
  }
}

TEST_F(LimitedTest, ConsumingFromFullStartsTheRefillPeriodThen) {
  heart->SetQuantity(5);
  heart->SetTimeStartCountDownHeart(kT0.AddSeconds(-3600));  // left from long ago
  ASSERT_TRUE(heart->TryConsume(3));
  EXPECT_DOUBLE_EQ(heart->TimeStartCountDownHeart().SecondsSince(kT0), 0);
  now = kT0.AddSeconds(150);
  EXPECT_EQ(heart->Refill(), 30);
  EXPECT_EQ(heart->Quantity(), 4);  // 2 + 2: the hour spent full earned nothing

  // Below the maximum a period is running: consuming does not restart it.
  now = kT0.AddSeconds(170);
  ASSERT_TRUE(heart->TryConsume(1));
  EXPECT_DOUBLE_EQ(heart->TimeStartCountDownHeart().SecondsSince(kT0.AddSeconds(120)), 0);
}

TEST_F(LimitedTest, WithoutAStoredStartTheCountStartsAtTheFirstRefill) {
  heart->SetQuantity(1);
  EXPECT_EQ(heart->Refill(), 60);
  now = kT0.AddSeconds(60);
  EXPECT_EQ(heart->Refill(), 60);
  EXPECT_EQ(heart->Quantity(), 2);

  p.store.SetString("TIME_START_COUNT_DOWN_KEYheart", "yesterday");
  engine::LogCapture log;
  EXPECT_DOUBLE_EQ(heart->TimeStartCountDownHeart().SecondsSince(now), 0);
  EXPECT_TRUE(log.Contains("TIME_START_COUNT_DOWN_KEYheart")) << log.Joined();
}

}  // namespace
