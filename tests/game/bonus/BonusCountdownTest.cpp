// Bonus items: what each kind says it does, the countdown saved every frame, a restart of a
// running bonus, and the map's resume of a bonus a quit interrupted.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/bonus/BonusItemManagerR.h"
#include "game/flow/Configs.h"
#include "game/player/PlayerTrigger.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/player/PlayerMoverR.h"
#include "tests/game/bonus/BonusFixture.h"

namespace {

class BonusCountdownTest : public BonusFixture {};

// The case of 10.99 is what tells truncation from rounding: 10.99 over 10 is 9.9 percent more, and
// the text must say +9%, not +10%.
TEST_F(BonusCountdownTest, EachKindSaysWhatItDoes) {
  struct Case {
    float bonusValue;
    const char* usage;
  };
  // Over the walk speed of 10, truncated.
  for (const Case& c : std::vector<Case>{{15, "Movement speed +50%"}, {12.5f, "Movement speed +25%"},
                                         {10.99f, "Movement speed +9%"}, {20, "Movement speed +100%"}}) {
    BonusMoveSpeedDataR item;
    item.bonusValue = c.bonusValue;
    EXPECT_EQ(item.Usage(), c.usage) << c.bonusValue;
  }
  // The number is read from a default config, so this line follows a change of
  // GlassTankBonusCapacity and pins only the wording.
  EXPECT_EQ(BonusSpecialBagDataR().Usage(), "Bag capacity +" + std::to_string(AquariumConfigsR{}.GlassTankBonusCapacity));
  EXPECT_EQ(BonusDiveStyleDataR().Usage(), "Unlock all dive styles");
  // No vehicle is assigned to this record, so the text must come out without reading one.
  EXPECT_EQ(BonusVehicleDataR().Usage(), "Movement speed +50%");
}

TEST_F(BonusCountdownTest, TheCountdownIsSavedEveryFrameAndTheEffectEndsWithIt) {
  PlayerR* player = MakePlayer();
  BonusMoveSpeedDataR* item = Speed("fast", 15);
  Frames(1);
  // CanTurnOn is asked before, during and after the run: true while nothing runs, false once Bonus
  // has started the item, true again when the time is out.
  EXPECT_TRUE(item->CanTurnOn());
  item->Bonus(10);
  EXPECT_EQ(SavedID("move_speed"), "fast");
  EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, 15);
  EXPECT_FALSE(item->CanTurnOn());
  // Each frame is compared with the one before it, not with the start, so a frame that skipped its
  // save fails under its own number instead of being evened out later.
  float last = SavedTime("move_speed");
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const float now = SavedTime("move_speed");
    EXPECT_NEAR(last - now, kFrame, 1e-4f) << "frame " << i;
    last = now;
  }
  // Thirty frames are already spent, so ten more seconds surely outlast the 10 s bonus.
  Seconds(10);
  // SavedTime answers -1 for a missing key, so this holds both for a stored zero and for a key
  // that is gone.
  EXPECT_LE(SavedTime("move_speed"), 0);
  EXPECT_TRUE(item->CanTurnOn());
  EXPECT_FALSE(item->IsRunning());
  EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, 0);
}

TEST_F(BonusCountdownTest, ARestartNeverAppliesTheStartTwice) {
  struct Case {
    const char* name;
    bool sameItem;  // the running item again, or another of its type
  };
  for (const Case& c : {Case{"the same item", true}, Case{"another item of the type", false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one world and one set of prefs. Each starts from empty prefs and its own
    // player, so nothing saved by the first can pass for a result of the second.
    prefs->DeleteAll();
    PlayerR* player = MakePlayer();
    BonusMoveSpeedDataR* first = Speed("fast", 15);
    // In the first case both pointers name one record; in the second they are two records with
    // different values under the same type, "move_speed".
    BonusMoveSpeedDataR* second = c.sameItem ? first : Speed("faster", 18);
    Frames(1);
    first->Bonus(5);
    Seconds(1);
    second->Bonus(5);  // as a point does, without asking CanTurnOn
    EXPECT_EQ(BonusCountdowns::Of(world).Count(), 1u);
    EXPECT_EQ(BonusCountdowns::Of(world).Running("move_speed"), second);
    // The speed is the second item's own value, 15 or 18, and never the two starts added together.
    EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, second->bonusValue);
    EXPECT_EQ(SavedID("move_speed"), second->ID);
    // One timer: it restarted at 5 and runs down at one frame per frame.
    Seconds(2);
    EXPECT_NEAR(SavedTime("move_speed"), 3, 0.05f);
    // 2 s and 3.5 s make 5.5 s since the restart, just past its 5 s, so the effect must be gone
    // and the list empty.
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, 0);
    EXPECT_EQ(BonusCountdowns::Of(world).Count(), 0u);
    world.Destroy(player->gameObject());
    Frames(1);
  }
}

TEST_F(BonusCountdownTest, TheMapResumesOnlyTheItemStartedLastForItsType) {
  struct Case {
    std::string savedID;
    float left;
    const char* resumed;  // ID, or "" for none
  };
  // The ID decides first: an empty one or one that no record carries resumes nothing, even with
  // 42.5 s left. With a known ID the time decides, and zero, negative, infinite and NaN values are
  // all turned down.
  for (const Case& c : std::vector<Case>{{"fast", 42.5f, "fast"}, {"faster", 42.5f, "faster"}, {"", 42.5f, ""},
                                         {"gone", 42.5f, ""}, {"fast", 0, ""}, {"fast", -1, ""},
                                         // a damaged save never starts a bonus that cannot end
                                         {"fast", std::numeric_limits<float>::infinity(), ""},
                                         {"fast", std::numeric_limits<float>::quiet_NaN(), ""}}) {
    SCOPED_TRACE(c.savedID + " " + std::to_string(c.left));
    prefs->DeleteAll();
    // These are the keys that SavedTime and SavedID read. Writing them by hand plays the part of a
    // session that quit in the middle of a bonus.
    prefs->SetFloat("Bonus_Item_move_speed_TimeRemain", c.left);
    prefs->SetString("Bonus_Item_move_speed_ActivingID", c.savedID);
    PlayerR* player = MakePlayer();
    auto configs = std::make_shared<BonusItemConfigsR>();
    BonusMoveSpeedDataR* fast = Speed("fast", 15);
    BonusMoveSpeedDataR* faster = Speed("faster", 18);
    // Both records have the type "move_speed", so the type alone cannot choose between them; only
    // the saved ID can.
    configs->AllBonusItems = {RefOf<BonusItemDataR>(fast), RefOf<BonusItemDataR>(faster)};
    engine::GameObject* g = world.CreateGameObject("Bonus Manager");
    // The object stays inactive until configs is set, so the manager does not go live without its
    // list of items.
    g->SetActive(false);
    auto* manager = g->AddComponent<BonusItemManagerR>();
    manager->configs = engine::AssetRef<BonusItemConfigsR>(configs);
    g->SetActive(true);
    Frames(1);
    BonusItemDataR* running = BonusCountdowns::Of(world).Running("move_speed");
    // No running item counts as the empty string, which lets one comparison cover both the resumed
    // and the refused cases.
    EXPECT_EQ(running ? running->ID : "", c.resumed);
    if (running) {
      // The frame that resumed the bonus has already taken its share: 42.5 less one frame.
      EXPECT_NEAR(SavedTime("move_speed"), c.left - kFrame, 1e-3f);
      EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, static_cast<BonusMoveSpeedDataR*>(running)->bonusValue);
    } else {
      EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, 0);
    }
    world.Destroy(g);
    world.Destroy(player->gameObject());
    Frames(1);
    BonusCountdowns::Of(world).Start(*fast, 0, nullptr);  // ends whatever this case left running
    Frames(2);
  }
}

TEST_F(BonusCountdownTest, ACountdownEndsWithTheMapThatHostsItAndTheNextMapResumesIt) {
  PlayerR* player = MakePlayer();
  BonusMoveSpeedDataR* item = Speed("fast", 15);
  engine::GameObject* map = world.CreateGameObject("Map");
  Frames(1);
  // The third argument is the transform that hosts the countdown; destroying its object below is
  // what stops the clock.
  BonusCountdowns::Of(world).Start(*item, 20, map->transform());
  Seconds(1);
  world.Destroy(map);
  Frames(1);
  // Read after the destroy has had its frame, so the value is the one the countdown left behind,
  // about 19 of the 20 s.
  const float left = SavedTime("move_speed");
  Seconds(2);
  EXPECT_FLOAT_EQ(SavedTime("move_speed"), left);  // time outside the map does not count
  EXPECT_EQ(BonusCountdowns::Of(world).Running("move_speed"), nullptr);
  // The player went with its map in the game; here the next map's player is this one again.
  player->Mover()->bonusSpeed = 0;
  // TimeRemain hands back the saved rest, and Bonus starts the item with it. The speed was set to
  // 0 just above, so the 15 below can only come from this new start.
  item->Bonus(item->TimeRemain());
  EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, 15);
}

TEST_F(BonusCountdownTest, APointHeedsNoBotAndGivesItsBonusToTheMapsPlayer) {
  PlayerR* player = MakePlayer();
  BonusMoveSpeedDataR* item = Speed("fast", 15);
  auto* point = Make<GetBonusItemPointR>("point");
  point->gameObject()->AddComponent<PlayerTrigger>();
  point->defaultUnlocked = true;
  point->bonusData = RefOf<BonusItemDataR>(item);
  Build();
  Frames(1);
  // A null player stands for a bot here: entering must raise no bubble, and leaving again must be
  // harmless.
  point->OnPlayerEnter(nullptr);  // a bot walked in
  point->OnPlayerExit(nullptr);
  EXPECT_EQ(point->Bubble(), nullptr);
  // Even with no player passed in, the bonus reaches the one made by MakePlayer.
  point->GetBonus(nullptr);
  EXPECT_TRUE(item->IsRunning());
  EXPECT_FLOAT_EQ(player->Mover()->bonusSpeed, 15);
}

TEST_F(BonusCountdownTest, TheMoneyOfferPaysItsShareTruncated) {
  struct Case {
    int total;
    float percent;
    int reward;
  };
  // 999 at one half is 499.5 and pays 499. A negative total pays 0. Two billion doubled is
  // 4,000,000,000, more than an int holds, so the reward stops at 2147483647.
  for (const Case& c : std::vector<Case>{{1000, 0.5f, 500}, {999, 0.5f, 499}, {1000, 1.0f, 1000}, {0, 0.5f, 0}, {-10, 0.5f, 0},
                                         {2000000000, 2.0f, 2147483647}})
    EXPECT_EQ(BonusItemManagerR::MoneyReward(c.total, c.percent), c.reward) << c.total << " x " << c.percent;
}

}  // namespace
