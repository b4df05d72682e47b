// The calendar's popup over the game's own content: tiles show the days' states, one press claims
// every reached day in order and pays them at once, and tiles and days may differ in number.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/daily/DailyRewardGUIR.h"
#include "game/daily/DailyRewardManagerR.h"
#include "game/daily/GameClock.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

class DailyRewardScreenTest : public FacilityFixture {
 protected:
  DailyRewardScreenTest() { world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR)); }

  // A profile last started on 1 March with `reached` days reached, started again on 2 March.
  void Start(int reached, std::shared_ptr<ListDailyRewardDataR> days = nullptr) {
    // Saves one day less than asked for, because the start on the next date adds one: for 3
    // reached days 2 is saved, and the calendar moves to 3 as the manager wakes.
    prefs->SetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, reached - 1);
    SaveStoreExtension::SetDateTime(DailyRewardSaveStore::LAST_TIME_LOGIN,
                                    DateTime(2027, 3, 1, 20, 0, 0, DateTimeKind::Local));
    GameClock::Of(world).StartAt(DateTime(2027, 3, 2, 9, 0, 0, DateTimeKind::Local));
    // Without a list of its own a test gets the game's calendar, so the amounts checked in these
    // tests come from the shipped content.
    if (!days) days = engine::Resources::Load<ListDailyRewardDataR>("Datas/AllDailyRewards");
    ASSERT_NE(days, nullptr);
    manager = Make<DailyRewardManagerR>("Daily");
    manager->listData = engine::AssetRef<ListDailyRewardDataR>(days);
    Build();
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>("GUI/DailyRewardGUI");
    ASSERT_NE(original, nullptr);
    // Opens a copy, so the loaded original is not changed by the test.
    screen = world.Instantiate(*original)->GetComponent<DailyRewardGUIR>();
    ASSERT_NE(screen, nullptr);
    Frames(1);
    screen->Open(nullptr);
    Seconds(1);
  }

  DailyRewardManagerR* manager = nullptr;
  DailyRewardGUIR* screen = nullptr;
};

}  // namespace

TEST_F(DailyRewardScreenTest, OnePressPaysTheDaysInOrderAndAnUnpaidDayStaysClaimable) {
  Start(3);
  ASSERT_EQ(manager->Calendar().CurrentDailyRewardDay(), 3);
  ASSERT_EQ(screen->dailyItems.size(), 7u);
  ASSERT_TRUE(screen->claimButton);
  EXPECT_TRUE(screen->claimButton->interactable());
  // Index 3 is day 4, the first day not reached when 3 are. Its tile must already show its reward,
  // but in another colour than a claimable one.
  const DailyRewardItemR* day4 = screen->dailyItems[3].Get();
  EXPECT_EQ(day4->titleText->text(), "Day 4");
  EXPECT_EQ(day4->rewardItems[0]->rewardContentText->text(), "x800");
  const engine::Color locked = day4->bgImage->color();
  // Taken before the press, because claiming changes the colour of this tile.
  const engine::Color claimable = screen->dailyItems[0]->bgImage->color();
  EXPECT_NE(locked.r, claimable.r);

  const int coins = DataManagerR::Coin();
  std::vector<int> paidInOrder;
  // Notes each payment by itself. The total alone would be 600 in either order, while the list
  // shows that 200 came before 400.
  auto sub = DataManagerR::OnEarnedMoney.Listen([&](int amount) { paidInOrder.push_back(amount); });
  screen->claimButton->Press();
  // Days 1 and 2 pay coins, day 3 pearls (no player here to take them, so it stays claimable).
  EXPECT_EQ(paidInOrder, (std::vector<int>{200, 400}));
  EXPECT_EQ(DataManagerR::Coin(), coins + 600);
  EXPECT_TRUE(manager->Calendar().IsClaimedRewardAt(0));
  EXPECT_TRUE(manager->Calendar().IsClaimedRewardAt(1));
  // Day 3 was reached as well, but its pearls found no taker. The days before it stay paid and
  // claimed, and this one can be claimed later.
  EXPECT_FALSE(manager->Calendar().IsClaimedRewardAt(2));
  EXPECT_EQ(screen->dailyItems[0]->bgImage->color().r, screen->dailyItems[0]->claimedBg.r);
}

TEST_F(DailyRewardScreenTest, WithThePlayerEveryReachedDayIsPaidAndTheButtonGoesOff) {
  PlayerR* player = MakePlayer();
  // The map's manager must know the player before the press, since the pearls of day 3 go to that
  // player. This is the one difference from the test above, where the same day stays unclaimed.
  Make<AquariumManagerR>("Map")->player = player;
  Start(3);
  screen->claimButton->Press();
  // The player's collection is asked with the record's address, so the pearl is loaded by its path
  // to get the same record that the reward names.
  const MarinerDataR* pearl = engine::Resources::Load<MarinerDataR>("Datas/Mariners/Pearl").get();
  EXPECT_EQ(player->GetCollectionQuantity(pearl), 5);
  for (int d = 0; d < 3; ++d) EXPECT_TRUE(manager->Calendar().IsClaimedRewardAt(d)) << d;
  EXPECT_FALSE(manager->Calendar().CanRewardDaily());
  EXPECT_FALSE(screen->claimButton->interactable());
  screen->claimButton->Press();  // a second press pays nothing more
  // Index 3 has not been reached, and a press on a finished calendar must not claim ahead.
  EXPECT_FALSE(manager->Calendar().IsClaimedRewardAt(3));
}

TEST_F(DailyRewardScreenTest, FewerDaysThanTilesHideTheRestAndAllCanBeClaimed) {
  auto list = std::make_shared<ListDailyRewardDataR>();
  auto full = engine::Resources::Load<ListDailyRewardDataR>("Datas/AllDailyRewards");
  ASSERT_NE(full, nullptr);
  // Takes the first two of the game's own days, which pay coins, so no player is needed to claim
  // them. With 2 days for 7 tiles, index 1 is the last tile shown and index 2 the first one
  // hidden.
  list->Datas = {full->Datas[0], full->Datas[1]};
  Start(2, list);
  EXPECT_TRUE(screen->dailyItems[1]->gameObject()->ActiveSelf());
  EXPECT_FALSE(screen->dailyItems[2]->gameObject()->ActiveSelf());
  screen->claimButton->Press();
  EXPECT_TRUE(manager->Calendar().IsClaimedRewardAt(0));
  EXPECT_TRUE(manager->Calendar().IsClaimedRewardAt(1));
  EXPECT_FALSE(manager->Calendar().CanRewardDaily());
}
