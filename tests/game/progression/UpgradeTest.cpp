// Upgrades: the screen's rows paid in coins or rewarded ads, the top of the table, the panel that
// steps aside for the upgrade shot, and the receivers that apply the saved level.
#include <functional>
#include <memory>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bots/BotMoverR.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/progression/UpgradeGUIR.h"
#include "game/progression/UpgradeTabR.h"
#include "game/progression/UpgraderR.h"
#include "services/ads/AdManager.h"
#include "services/sdk/MediationSdk.h"
#include "tests/game/facilities/FacilityFixture.h"
#include "tests/support/StandInAds.h"

namespace {

// Adds an upgrade record with two paid steps to the facility world. Tests act on it through a row
// of the real screen or directly, then compare what the row shows with the record's level and the
// coins.
class UpgradeTest : public FacilityFixture {
 protected:
  UpgradeTest() {
    // Screen() loads the upgrade screen from this asset folder.
    world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR);
    record = std::make_shared<UpgradeDataR>();
    record->ID = "bag";
    record->Name = "Bigger Bag";
    record->TimeUpgrade = 1.5f;
    // Each entry is a coin price and the number of ads that buys the same step: 100 coins or 2
    // ads, then 300 coins or 3 ads. Two entries make level 2 the top, which the row shows as Lv3.
    record->UpgradeLevelDatas = {{100, 2}, {300, 3}};
  }

  // The game's upgrade screen with one row, for `record`.
  UpgradeItemR* Screen() {
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>("GUI/UpgradeGUI");
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded here and
    // null returned; callers assert on the pointer before using it.
    EXPECT_NE(original, nullptr);
    if (!original) return nullptr;
    screen = world.Instantiate(*original)->GetComponent<UpgradeGUIR>();
    screen->gameObject()->SetActive(true);
    Frames(1);
    screen->SetUpList({record.get()});
    EXPECT_EQ(screen->upgradeItems.size(), 1u);
    return screen->upgradeItems.empty() ? nullptr : screen->upgradeItems[0].Get();
  }
  // The ad helpers receive a way to advance this world's time.
  void Ads() { testsupport::MakeStandInAds(world, [this](float s) { Seconds(s); }); }
  void WatchAd(UpgradeItemR& row) { testsupport::WatchStandInAd(world, *row.adsUpgradeButton, [this](float s) { Seconds(s); }); }
  std::string Row(UpgradeItemR& row) {
    // At the top only the level is reported, since price and ad count no longer apply. Otherwise
    // the result reads like "Lv1 100 0/2": level, price, ads watched out of ads needed.
    if (row.maxObject->ActiveSelf()) return row.levelText->text() + " max";
    return row.levelText->text() + " " + row.upgradePriceText->text() + " " + row.adsCountText->text();
  }

  std::shared_ptr<UpgradeDataR> record;
  UpgradeGUIR* screen = nullptr;
};

TEST_F(UpgradeTest, TwoLevelsPaidWithAdsThenCoinsReachTheTop) {
  Ads();
  UpgradeItemR* row = Screen();
  ASSERT_NE(row, nullptr);
  DataManagerR::SetCoin(1000);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string row;
    int level, coins;
  };
  // The steps build on each other, so their order matters. The second ad completes 2/2, which
  // raises the level to 1 and starts the count again at 0/3. The coin step then takes 300 from
  // 1000, leaving 700. The last step calls the methods directly, since the buttons are hidden by
  // then, and nothing may change.
  const Step steps[] = {
      {"at the start", [] {}, "Lv1 100 0/2", 0, 1000},
      {"one ad", [&] { WatchAd(*row); }, "Lv1 100 1/2", 0, 1000},
      {"a second ad", [&] { WatchAd(*row); }, "Lv2 300 0/3", 1, 1000},
      {"one ad towards the next", [&] { WatchAd(*row); }, "Lv2 300 1/3", 1, 1000},
      {"paid in coins", [&] { row->coinUpgradeButton->Press(); }, "Lv3 max", 2, 700},
      {"the top offers nothing", [&] { row->UpgradeByCoin(); row->OnUpgradeByAds(); record->Upgrade(); }, "Lv3 max", 2, 700},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Row(*row), s.row);
    EXPECT_EQ(record->Level(), s.level);
    EXPECT_EQ(DataManagerR::Coin(), s.coins);
  }
  // Reaching a level by ads used up the count; reaching one by coins leaves it alone.
  EXPECT_EQ(record->WatchCount(), 1) << "the coin payment kept the ad already watched";
  EXPECT_FALSE(row->coinUpgradeButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(row->adsUpgradeButton->gameObject()->ActiveSelf());
}

TEST_F(UpgradeTest, ShortOfCoinsNothingIsBoughtAndWithoutAnAdManagerAnAdTapDoesNothing) {
  UpgradeItemR* row = Screen();
  ASSERT_NE(row, nullptr);
  // One coin short of the first price. Ads() is not called in this test, so the ad button has no
  // manager to ask.
  DataManagerR::SetCoin(99);
  row->coinUpgradeButton->Press();
  row->adsUpgradeButton->Press();
  // Leaves time for a delayed purchase or reward to show itself.
  Seconds(1);
  EXPECT_EQ(record->Level(), 0);
  EXPECT_EQ(record->WatchCount(), 0);
  EXPECT_EQ(DataManagerR::Coin(), 99);
  EXPECT_EQ(Row(*row), "Lv1 100 0/2");
}

TEST_F(UpgradeTest, TheLastLevelIsTheTopOfTheTable) {
  int raised = 0;
  auto sub = UpgradeDataR::OnUpgrade.Listen([&](UpgradeDataR*) { ++raised; });
  // The first two calls use up the table. The other three must neither raise the level nor fire
  // the event.
  for (int i = 0; i < 5; ++i) record->Upgrade();
  EXPECT_EQ(record->Level(), 2);
  EXPECT_EQ(raised, 2);
}

TEST_F(UpgradeTest, ThePanelStepsAsideForTheUpgradeShotAndComesBackByItself) {
  UpgradeItemR* row = Screen();
  ASSERT_NE(row, nullptr);
  // Exactly the price, which is enough to buy.
  DataManagerR::SetCoin(100);
  row->coinUpgradeButton->Press();
  EXPECT_FALSE(screen->IsPanelShown());
  // TimeUpgrade is 1.5 s: after 1.4 s the panel is still away, and after 1.6 s in total it is
  // back.
  Seconds(1.4f);  // no camera in this world: TimeUpgrade alone
  EXPECT_FALSE(screen->IsPanelShown());
  Seconds(0.2f);
  EXPECT_TRUE(screen->IsPanelShown());
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
}

TEST_F(UpgradeTest, ScreenExitClosesIt) {
  ASSERT_NE(Screen(), nullptr);
  ASSERT_FALSE(screen->exitButtons.empty());
  screen->exitButtons[0]->Press();
  Seconds(1);
  // Closing deactivates the screen object rather than destroying it, so it can still be queried
  // here.
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
}

// Each kind of receiver applies the saved level when it starts, and the next one at an upgrade.
TEST_F(UpgradeTest, ReceiversApplyTheSavedLevelAtStartAndAtEveryUpgrade) {
  PlayerR* player = MakePlayer();
  auto* animator = player->gameObject()->AddComponent<FishermanAnimatorR>();
  engine::GameObject* bot = world.CreateGameObject("Bot");
  auto* agent = bot->AddComponent<engine::NavMeshAgent>();
  auto* botMover = bot->AddComponent<BotMoverR>();
  // With these values the bot's speed is 3 + 0.5 × level: 4 at level 2 and 4.5 at level 3.
  botMover->baseMovementSpeed = 3;
  botMover->speedIncrease = 0.5f;
  // make builds a receiver already pointed at its target, and applied reads the effect from that
  // target. Both are functions so that a receiver comes into being only in its own round, after
  // its record is ready.
  struct Case {
    const char* what;
    std::function<UpgraderR*()> make;
    std::function<float()> applied;
    float atLevel2, atLevel3;
  };
  const Case cases[] = {
      {"bag capacity",
       [&] {
         auto* u = world.CreateGameObject("Bag")->AddComponent<BagCapacityUpgraderR>();
         u->target = player;
         return u;
       },
       [&] { return static_cast<float>(player->MainBagData()->Capacity()); }, 7, 8},
      {"bot speed",
       [&] {
         auto* u = world.CreateGameObject("Bot Speed")->AddComponent<BotSpeedUpgraderR>();
         u->mover = botMover;
         return u;
       },
       [&] { return agent->speed; }, 4, 4.5f},
      {"dive style",
       [&] {
         auto* u = world.CreateGameObject("Dive")->AddComponent<DiveStyleUpgraderR>();
         u->characterAnimationController = animator;
         return u;
       },
       [&] { return static_cast<float>(animator->diveStyleTotal); }, 3, 4},
      {"player speed",
       [&] {
         auto* u = world.CreateGameObject("Speed")->AddComponent<PlayerSpeedUpgraderR>();
         u->mover = player->GetComponent<PlayerMoverR>();
         return u;
       },
       [&] { return static_cast<float>(player->GetComponent<PlayerMoverR>()->upgradeLevel); }, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = std::make_shared<UpgradeDataR>();
    data->ID = c.what;
    // Five entries leave room above level 2, so the upgrade below is not refused as being at the
    // top.
    data->UpgradeLevelDatas.resize(5);
    data->SetLevel(2);
    UpgraderR* upgrader = c.make();
    // The record has to be assigned before the frame runs, because the receiver applies the level
    // when it starts.
    upgrader->upgradeData = engine::AssetRef<UpgradeDataR>(data);
    Frames(1);
    EXPECT_EQ(c.applied(), c.atLevel2);
    EXPECT_TRUE(data->IsUnlocked());
    // The upgrade event is shared by all records, so a receiver has to check which record was
    // raised before it applies anything.
    record->Upgrade();  // another record's
    EXPECT_EQ(c.applied(), c.atLevel2);
    data->Upgrade();
    EXPECT_EQ(c.applied(), c.atLevel3);
    // Removes the receiver before the next round so that it no longer listens; the targets are
    // shared by all rounds.
    world.Destroy(upgrader->gameObject());
    Frames(1);
  }
}

// The other row look: its level and price come from the list it is handed, never read past its end.
TEST_F(UpgradeTest, TheListRowShowsAPriceAnAdsOnlyStepOrItsTopAndNeverReadsPastTheList) {
  engine::GameObject* g = world.CreateGameObject("Row");
  auto* row = g->AddComponent<UpgradeUIItemR>();
  auto button = [&](const char* name) { return world.CreateGameObject(name, g->transform())->AddComponent<engine::Button>(); };
  row->adsButton = button("Ads");
  row->coinButton = button("Coin");
  row->maxObject = world.CreateGameObject("Max", g->transform());
  row->statusText = world.CreateGameObject("Status", g->transform())->AddComponent<engine::Text>();
  row->coinText = world.CreateGameObject("Coins", g->transform())->AddComponent<engine::Text>();
  // The level indexes this list. A price of -1 marks a step that only ads can buy, and a level
  // equal to or beyond the list's size is the top.
  const std::vector<UpgradeLevel> levels = {{100, 1}, {-1, 2}};
  struct Case {
    int level;
    bool ads, coin, max;
    std::string status, coins;
  };
  // Order matters here as well: the first row writes "100", and the later ones check that the coin
  // text is left as it was.
  const Case cases[] = {
      {0, false, true, false, "Lv 0", "100"},
      {1, true, false, false, "Lv 1", "100"},  // ads only: the coin text keeps what it showed
      {2, false, false, true, "Lv 2", "100"},
      {7, false, false, true, "Lv 7", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The prefix is followed by the level as given, so level 0 reads "Lv 0", while the screen's
    // own row counts from Lv1.
    row->OnReset(c.level, levels, "Lv ");
    EXPECT_EQ(row->adsButton->gameObject()->ActiveSelf(), c.ads);
    EXPECT_EQ(row->coinButton->gameObject()->ActiveSelf(), c.coin);
    EXPECT_EQ(row->maxObject->ActiveSelf(), c.max);
    EXPECT_EQ(row->statusText->text(), c.status);
    EXPECT_EQ(row->coinText->text(), c.coins);
  }
  // The row was last shown at its top, so locking it also has to hide the max mark.
  row->LockedStatus();
  EXPECT_EQ(row->statusText->text(), "???");
  EXPECT_FALSE(row->maxObject->ActiveSelf());
  EXPECT_FALSE(row->coinButton->gameObject()->ActiveSelf());
}

TEST_F(UpgradeTest, ATabIsSelectedOnceUntilDeselected) {
  engine::GameObject* g = world.CreateGameObject("Tab");
  auto* tab = g->AddComponent<UpgradeTabR>();
  // The button is set before the first frame so that the tab has it when it starts.
  tab->button = g->AddComponent<engine::Button>();
  Frames(1);
  int selected = 0;
  // Adds 1 only when the event names this very tab.
  auto sub = tab->OnSelectTab.Listen([&](UpgradeTabR* t) { selected += t == tab; });
  tab->button->Press();
  // The tab is already selected, so this press raises no event.
  tab->button->Press();
  EXPECT_EQ(selected, 1);
  tab->Deselect();
  // Deselecting makes the tab selectable again, and a direct OnClick() counts just as a press
  // does.
  tab->OnClick();
  EXPECT_EQ(selected, 2);
}

}  // namespace
