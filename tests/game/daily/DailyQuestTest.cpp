// The daily quests: progress saved raw and shown capped, chained quests advanced once, claims that
// pay before they mark, the screen's rows and the badge over the game's own content, and the reset
// of every quest at a new day whichever of the calendar and the quest list wakes first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/daily/DailyQuestGUIR.h"
#include "game/daily/DailyQuestManagerR.h"
#include "game/daily/DailyRewardManagerR.h"
#include "game/daily/GameClock.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/progression/AquariumQuestR.h"
#include "game/screens/PlayGUIR.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

// Builds a quest record in memory, without the game's content. The ID matters beyond the name: it
// ends the key under which the progress is saved, so two quests in one test need different IDs.
std::shared_ptr<DailyQuestDataR> Quest(const std::string& id, int total) {
  auto q = std::make_shared<DailyQuestDataR>();
  q->ID = id;
  q->Name = id;
  q->TotalProgress = total;
  return q;
}

std::shared_ptr<MoneyRewardDataR> Coins(const std::string& id, int quantity) {
  auto r = std::make_shared<MoneyRewardDataR>();
  r->ID = id;
  r->quantity = quantity;
  return r;
}

class DailyQuestDataTest : public FacilityFixture {};

// Follows one quest of 1000 through 250, then 900, then 500. The saved value goes 250, 1150, 1150
// while the shown value stops at 1000, and the chained quest moves from 0 to 1 at the step that
// crosses the total.
TEST_F(DailyQuestDataTest, ProgressPastTheTotalIsSavedRawShownCappedAndAdvancesTheChainOnce) {
  auto quest = Quest("earn", 1000);
  auto chained = Quest("three", 3);
  quest->CompleteOtherQuests = {engine::AssetRef<DailyQuestDataR>(chained)};
  int told = 0;
  // The event is shared by all quests, so the pointer check keeps the chained quest's changes out
  // of the count. Two calls are expected in the end: the steps of 250 and 900 are told, the
  // refused 500 is not.
  auto sub = DailyQuestDataR::OnChangeProgres.Listen([&](DailyQuestDataR* q) { told += q == quest.get(); });

  quest->IncreaseProgress(250);
  EXPECT_EQ(quest->SavedProgress(), 250);
  EXPECT_FALSE(quest->IsCompleted());
  EXPECT_EQ(chained->SavedProgress(), 0);

  quest->IncreaseProgress(900);
  EXPECT_EQ(prefs->GetInt(DailyQuestDataR::PROGRESS_KEY + "earn", 0), 1150) << "saved as it is";
  EXPECT_EQ(quest->CurrentProgress(), 1000) << "shown capped";
  EXPECT_TRUE(quest->IsCompleted());
  EXPECT_EQ(chained->SavedProgress(), 1);

  quest->IncreaseProgress(500);  // a finished quest takes no more
  EXPECT_EQ(quest->SavedProgress(), 1150);
  EXPECT_EQ(chained->SavedProgress(), 1) << "the chain advances once per completion";
  EXPECT_EQ(told, 2);
}

TEST_F(DailyQuestDataTest, AClaimPaysEveryRewardOnceBeforeItMarksTheQuest) {
  auto quest = Quest("catch", 1);
  auto first = Coins("first", 300), second = Coins("second", 500);
  quest->Rewards = {engine::AssetRef<RewardDataR>(first), engine::AssetRef<RewardDataR>(second)};
  quest->IncreaseProgress(1);
  std::vector<std::string> paid;
  bool secondTakes = false;
  // Stands in for whoever takes the rewards: false means the reward was not handed over, and only
  // accepted ones are listed. The flag is captured by reference, so the test can switch the second
  // reward from refused to taken between two claims.
  auto credit = [&](RewardDataR& r) {
    if (&r == second.get() && !secondTakes) return false;
    paid.push_back(r.ID);
    return true;
  };
  engine::LogCapture quiet;

  EXPECT_FALSE(quest->Claim(credit)) << "the second reward could not be handed over";
  EXPECT_FALSE(quest->IsClaimed()) << "nothing is marked before it is paid";
  EXPECT_EQ(paid, std::vector<std::string>{"first"});

  // The quest remembers that the first reward was paid although the claim failed. The retry
  // therefore starts at the second one, and the list ends as first, second and not first, first,
  // second.
  secondTakes = true;
  EXPECT_TRUE(quest->Claim(credit));
  EXPECT_TRUE(quest->IsClaimed());
  EXPECT_EQ(paid, (std::vector<std::string>{"first", "second"})) << "the retry pays only the rest";

  // A reset must also forget which rewards were paid. If it kept that memory, the next claim would
  // skip some of them and the list would not grow from 2 to 4 entries.
  quest->ResetProgress();
  EXPECT_EQ(quest->SavedProgress(), 0);
  EXPECT_FALSE(quest->IsClaimed());
  quest->IncreaseProgress(1);
  EXPECT_TRUE(quest->Claim(credit));
  EXPECT_EQ(paid.size(), 4u) << "a new day's claim pays the whole list again";
}

// --- the map's quest list and the login calendar ---

class DailyQuestDayTest : public FacilityFixture {
 protected:
  // Resources has to be in the world before the two loads, which are static calls and read from
  // the asset folder given here.
  DailyQuestDayTest() {
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    quests = engine::Resources::Load<ListDailyQuestDataR>("Datas/AllDailyQuests");
    days = engine::Resources::Load<ListDailyRewardDataR>("Datas/AllDailyRewards");
  }
  // Every quest finished, the first one claimed, on a profile last started on 1 March at 20:00.
  void PlayedYesterday() {
    SaveStoreExtension::SetDateTime(DailyRewardSaveStore::LAST_TIME_LOGIN,
                                    DateTime(2027, 3, 1, 20, 0, 0, DateTimeKind::Local));
    prefs->SetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, 1);
    for (const auto& q : quests->Datas) q->IncreaseProgress(100000);
    // Sets the flag directly instead of going through Claim, which would need a credit function
    // and would hand out rewards. One claimed quest among finished ones lets the tests see that a
    // reset clears both kinds of state.
    quests->Datas[0]->SetIsClaimed(true);
  }
  // Makes the calendar's object with its day list already assigned. The tests call this and List
  // before Build, and the order of those two calls decides which of them wakes first.
  DailyRewardManagerR* Calendar() {
    auto* daily = Make<DailyRewardManagerR>("Daily");
    daily->listData = engine::AssetRef<ListDailyRewardDataR>(days);
    return daily;
  }
  DailyQuestManagerR* List() {
    auto* list = Make<DailyQuestManagerR>("Quests");
    list->allQuest = engine::AssetRef<ListDailyQuestDataR>(quests);
    return list;
  }
  // True when no quest has any progress or claim left. False therefore means that at least one
  // quest was not reset, not that all of them kept their state.
  bool AllFresh() const {
    for (const auto& q : quests->Datas)
      if (q->SavedProgress() != 0 || q->IsClaimed()) return false;
    return true;
  }
  std::shared_ptr<ListDailyQuestDataR> quests;
  std::shared_ptr<ListDailyRewardDataR> days;
};

// One start of the game: who wakes first, the date, and whether the quests are expected to be
// reset on it.
struct WakeCase {
  bool calendarFirst;
  int day;  // of March, the date of this start
  bool reset;
};

class DailyQuestWakeTest : public DailyQuestDayTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(DailyQuestWakeTest, ANewDayResetsEveryQuestWhicheverWakesFirst) {
  ASSERT_TRUE(quests && days);
  ASSERT_GE(quests->Datas.size(), 5u);
  const WakeCase c = GetParam();
  PlayedYesterday();
  // The date decides, not the hours passed. Day 2 starts only 4 hours and 1 minute after the saved
  // start of 1 March 20:00 and is a new day. Day 1 at 00:01 even lies before the saved time, but
  // has the same date, so nothing is reset.
  GameClock::Of(world).StartAt(DateTime(2027, 3, c.day, 0, 1, 0, DateTimeKind::Local));
  DailyQuestManagerR* list = nullptr;
  if (c.calendarFirst) {
    Calendar();
    list = List();
  } else {
    list = List();
    Calendar();
  }
  Build();
  EXPECT_EQ(AllFresh(), c.reset);
  EXPECT_EQ(list->HasCompletedQuest(), !c.reset) << "finished, unclaimed quests wait only on the same day";
  EXPECT_EQ(prefs->GetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, 0), c.reset ? 2 : 1);
}

// Both wake orders are paired with both dates, so a reset that works in one order alone, or one
// that also happens on the same day, fails a case.
INSTANTIATE_TEST_SUITE_P(Cases, DailyQuestWakeTest,
                         ::testing::Values(WakeCase{true, 2, true}, WakeCase{false, 2, true}, WakeCase{true, 1, false},
                                           WakeCase{false, 1, false}));

// The day changes while the game runs, with no new start. The clock begins at 23:59:30, so 10 s
// later it is 23:59:40 and after 30 s more it is 00:00:10 on 2 March.
TEST_F(DailyQuestDayTest, MidnightInPlayResetsTheQuests) {
  ASSERT_TRUE(quests && days);
  PlayedYesterday();
  GameClock::Of(world).StartAt(DateTime(2027, 3, 1, 23, 59, 30, DateTimeKind::Local));
  Calendar();
  List();
  Build();
  Seconds(10);
  EXPECT_FALSE(AllFresh()) << "still the same day";
  Seconds(30);
  EXPECT_TRUE(AllFresh());
}

TEST_F(DailyQuestDayTest, ADestroyedListLeavesNoListenerOnTheNewDay) {
  ASSERT_TRUE(quests);
  // The event is static and outlives any map, so the test compares with the count found here
  // instead of expecting zero.
  const size_t before = DailyRewardCalendar::OnResetNewDay.Count();
  DailyQuestManagerR* list = List();
  Build();
  Frames(1);
  EXPECT_EQ(DailyRewardCalendar::OnResetNewDay.Count(), before + 1);
  world.Destroy(list->gameObject());
  Frames(1);
  EXPECT_EQ(DailyRewardCalendar::OnResetNewDay.Count(), before) << "a reloaded map must find no old listener";
  for (const auto& q : quests->Datas) q->IncreaseProgress(5);
  // The event is raised by hand, with no calendar in the world. A listener left from the destroyed
  // list would reset the quests, and the 5 would become 0.
  DailyRewardCalendar::OnResetNewDay();
  EXPECT_EQ(quests->Datas[0]->SavedProgress(), 5) << "nobody of the old map answers";
}

// --- the screen and the badge over the game's content ---

class DailyQuestScreenTest : public DailyQuestDayTest {
 protected:
  // Sets up the map's list, the button with its badge and a copy of the shipped screen, then opens
  // the screen. The badge and screen pointers are null until this has run.
  void Open() {
    List();
    engine::GameObject* button = Child("Quests Button", nullptr);
    badge = button->AddComponent<DailyQuestNotificationR>();
    badge->tick = Child("Badge", button->transform());
    Build();
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>("GUI/DailyQuestGUI");
    ASSERT_NE(original, nullptr);
    screen = world.Instantiate(*original)->GetComponent<DailyQuestGUIR>();
    ASSERT_NE(screen, nullptr);
    Frames(1);
    screen->Open(nullptr);
    Seconds(1);
  }
  // Finds a row by its quest's ID, because the rows' order on screen is not fixed by the tests.
  // Empty rows and rows without a quest are skipped, and null comes back when no row matches.
  DailyQuestItemR* Row(const std::string& id) {
    for (const auto& r : screen->Items())
      if (r && r->Data() && r->Data()->ID == id) return r.Get();
    return nullptr;
  }
  DailyQuestNotificationR* badge = nullptr;
  DailyQuestGUIR* screen = nullptr;
};

TEST_F(DailyQuestScreenTest, AFinishedQuestShowsCappedAndIsClaimedOnceWithTheBadgeFollowing) {
  ASSERT_TRUE(quests);
  Open();
  ASSERT_EQ(screen->Items().size(), quests->Datas.size()) << "one row per quest";
  EXPECT_TRUE(DailyQuestGUIR::IsShowed());
  DailyQuestItemR* earn = Row("quest_earn");
  ASSERT_NE(earn, nullptr);
  // This is the quest's shared record and not a copy held by the row. Progress added to it below
  // has to reach the row and the badge through the quest's own event, as the screen is not opened
  // again.
  DailyQuestDataR* quest = earn->Data();
  const int total = quest->TotalProgress;
  EXPECT_EQ(earn->titleText->text(), quest->Name);
  EXPECT_EQ(earn->progressText->text(), "0/" + std::to_string(total));
  EXPECT_FALSE(earn->claimButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(badge->tick->ActiveSelf());

  // Overshoots whatever total the content gives. With a total of 1000 the steps are 250 and 1000:
  // 1250 is saved, while the row shows 1000/1000 and a full bar.
  quest->IncreaseProgress(total / 4);
  quest->IncreaseProgress(total);
  EXPECT_EQ(quest->SavedProgress(), total / 4 + total);
  EXPECT_EQ(earn->progressText->text(), std::to_string(total) + "/" + std::to_string(total));
  EXPECT_FLOAT_EQ(earn->progressImage->fillAmount(), 1.0f);
  EXPECT_TRUE(earn->claimButton->gameObject()->ActiveSelf());
  EXPECT_TRUE(earn->listReward->ActiveSelf());
  EXPECT_FALSE(earn->claimedGroup->ActiveSelf());
  EXPECT_TRUE(badge->tick->ActiveSelf());
  EXPECT_EQ(Row("quest_three")->progressText->text(), "1/3") << "the chained quest moved once";

  const int coins = DataManagerR::Coin();
  // Invoke runs the listeners directly, even after the first call has hidden the button. The
  // second payment must therefore be stopped by the quest's claimed state and not by the button
  // being gone.
  earn->claimButton->onClick.Invoke();
  earn->claimButton->onClick.Invoke();  // a second tap in the same frame
  EXPECT_EQ(DataManagerR::Coin(), coins + 500) << "paid at once, and once";
  EXPECT_TRUE(quest->IsClaimed());
  EXPECT_FALSE(earn->claimButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(earn->listReward->ActiveSelf());
  EXPECT_TRUE(earn->claimedGroup->ActiveSelf());
  EXPECT_FALSE(badge->tick->ActiveSelf()) << "no other finished quest waits";
}

}  // namespace

namespace {

// The shipped wiring: the QUESTS button carries its badge, and the map's quest template feeds the
// catalog's own quests.
TEST_F(DailyQuestDayTest, TheShippedScreensAndMapAreWired) {
  ASSERT_TRUE(quests);
  engine::GameObject* play = engine::Resources::Load<engine::GameObject>("GUI/" + GuiNameR::GamePlay);
  ASSERT_NE(play, nullptr);
  auto* screen = play->GetComponent<PlayGUIR>();
  ASSERT_TRUE(screen && screen->dailyQuestButton);
  auto* badge = screen->dailyQuestButton->GetComponent<DailyQuestNotificationR>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->tick) << "the badge has a mark to show";

  engine::GameObject* map = engine::Resources::Load<engine::GameObject>("Templates/Map0/Quests");
  ASSERT_NE(map, nullptr);
  auto* wiring = map->GetComponent<AquariumQuestR>();
  auto* list = map->GetComponent<DailyQuestManagerR>();
  ASSERT_TRUE(wiring && list);
  // Compares addresses, not contents: the map must use the very list that loading by path returns,
  // or the map and the screen could work on different objects.
  EXPECT_EQ(list->allQuest.Get(), quests.get());
  // Takes the wired references by pointer and looks each one up by ID. A second record with the
  // same ID would pass a comparison of IDs, but the address check tells the two apart.
  for (const engine::AssetRef<DailyQuestDataR>* q : {&wiring->collectFishQuest, &wiring->fillFishTankQuest,
                                                     &wiring->earnMoneyQuest, &wiring->useMoneyQuest,
                                                     &wiring->bonusVehicleQuest}) {
    ASSERT_TRUE(*q);
    EXPECT_EQ(quests->GetData((*q)->ID), q->Get()) << (*q)->ID << " is the listed record itself";
  }
}

}  // namespace
