/*
 * Checks the login calendar's rules over a profile's store, with no world or screen, and then
 * kills a real process around a claim to see what was kept on disk. The tests build a list of
 * days, hand dates to CheckNewDay and claim days through a credit function that takes or refuses
 * each reward. The current day counts from 1 while days are claimed by index from 0, so current
 * day 3 means that indexes 0 to 2 are reached. Day, flags and half-paid packages live in the
 * store, so a new calendar over the same profile carries on where the last one stopped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/daily/DailyRewardCalendar.h"
#include "game/profile/SaveStoreExtension.h"
#include "tests/engine/prefs/PrefsTestUtil.h"
#include "tests/game/profile/ProfileTestUtil.h"

using profile_test::Profile;

namespace {

DateTime Local(int y, int m, int d, int h = 9, int mi = 0) { return {y, m, d, h, mi, 0, DateTimeKind::Local}; }

// A calendar of `days` days, each paying (day + 1) * 100 coins into `paid`.
class CalendarTest : public ::testing::Test {
 protected:
  // Has to run before a test touches the calendar, which is null until then. Seven days pay 100
  // for index 0 up to 700 for index 6, so the amounts in the paid list also show which days were
  // claimed and in what order.
  void MakeDays(int days) {
    list = p.Make<ListDailyRewardDataR>("days");
    for (int d = 0; d < days; ++d) {
      auto coins = p.Make<MoneyRewardDataR>("coins" + std::to_string(d), "Datas/Daily/Coins" + std::to_string(d));
      coins->quantity = (d + 1) * 100;
      auto day = p.Make<DailyRewardDataR>("day" + std::to_string(d), "Datas/Daily/Day" + std::to_string(d));
      day->Datas.push_back(Profile::Ref<RewardDataR>(coins));
      list->Datas.push_back(Profile::Ref(day));
    }
    calendar = std::make_unique<DailyRewardCalendar>(list.get());
    // A refusal returns before anything is noted, so the list holds accepted rewards alone. The
    // cast relies on each day in these tests paying money rewards and nothing else.
    calendar->SetCredit([this](RewardDataR& r) {
      if (refuse) return false;
      paid.push_back(static_cast<MoneyRewardDataR&>(r).quantity);
      return true;
    });
  }

  Profile p;
  std::shared_ptr<ListDailyRewardDataR> list;
  // Holds a plain pointer to the list above. Being declared after it, the calendar is destroyed
  // first.
  std::unique_ptr<DailyRewardCalendar> calendar;
  std::vector<int> paid;
  bool refuse = false;
};

}  // namespace

TEST_F(CalendarTest, FirstStartIsDayOneAndTheSameDateChangesNothing) {
  MakeDays(7);
  int resets = 0;
  auto sub = DailyRewardCalendar::OnResetNewDay.Listen([&] { ++resets; });
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 0);
  EXPECT_TRUE(calendar->CheckNewDay(Local(2027, 1, 1, 8)));
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 1);
  EXPECT_TRUE(calendar->IsClaimable(0));
  EXPECT_FALSE(calendar->IsClaimable(1));
  EXPECT_FALSE(calendar->CheckNewDay(Local(2027, 1, 1, 22)));
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 1);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(calendar->LastTimeLogin().ToLocalTime().Hour(), 22);  // saved at every start
}

// Two minutes across midnight count as a full new day, while the gap from 2 to 6 January also
// counts as one: the day goes 1, 2, 3. Missed dates cost the player no place in the calendar.
TEST_F(CalendarTest, SkippedDaysAdvanceByOneAndJustAfterMidnightIsANewDay) {
  MakeDays(7);
  calendar->CheckNewDay(Local(2027, 1, 1, 23, 59));
  EXPECT_TRUE(calendar->CheckNewDay(Local(2027, 1, 2, 0, 1)));
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 2);
  EXPECT_TRUE(calendar->CheckNewDay(Local(2027, 1, 6)));  // three days without a start
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 3);
}

TEST_F(CalendarTest, TheEighthDayOfSevenWrapsAndClearsEveryFlag) {
  MakeDays(7);
  for (int d = 1; d <= 7; ++d) calendar->CheckNewDay(Local(2027, 1, d));
  ASSERT_TRUE(calendar->ClaimDay(0));
  ASSERT_TRUE(calendar->ClaimDay(6));
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 7);
  // An eighth date would be day 8 of 7, so the count returns to 1. Index 0 was claimed in the old
  // cycle and must be claimable again, which needs the flags cleared along with the count.
  calendar->CheckNewDay(Local(2027, 1, 8));
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 1);
  for (int d = 0; d < 7; ++d) EXPECT_FALSE(calendar->IsClaimedRewardAt(d)) << d;
  EXPECT_TRUE(calendar->IsClaimable(0));
  EXPECT_FALSE(calendar->IsClaimable(1));  // the unclaimed days of the old cycle are gone
}

TEST_F(CalendarTest, OnePressClaimsEveryReachedDayInOrderAndOnlyOnce) {
  MakeDays(7);
  for (int d = 1; d <= 3; ++d) calendar->CheckNewDay(Local(2027, 3, d));
  EXPECT_TRUE(calendar->CanRewardDaily());
  EXPECT_EQ(calendar->ClaimAll(), 3);
  EXPECT_EQ(paid, (std::vector<int>{100, 200, 300}));
  EXPECT_FALSE(calendar->CanRewardDaily());
  EXPECT_EQ(calendar->ClaimAll(), 0);
  EXPECT_FALSE(calendar->ClaimDay(1));
  EXPECT_FALSE(calendar->ClaimDay(3));  // not reached yet
  EXPECT_EQ(paid.size(), 3u);
}

TEST_F(CalendarTest, ADayIsClaimedOnlyOnceItsRewardIsPaid) {
  MakeDays(7);
  calendar->CheckNewDay(Local(2027, 3, 1));
  refuse = true;  // nobody to take the coins yet
  EXPECT_FALSE(calendar->ClaimDay(0));
  EXPECT_FALSE(calendar->IsClaimedRewardAt(0));
  EXPECT_TRUE(calendar->CanRewardDaily());
  refuse = false;
  EXPECT_TRUE(calendar->ClaimDay(0));
  EXPECT_EQ(paid, (std::vector<int>{100}));
}

TEST_F(CalendarTest, APackageCutShortResumesWithoutPayingTwice) {
  MakeDays(2);
  auto pearls = p.Make<MoneyRewardDataR>("extra", "Datas/Daily/Extra");
  pearls->quantity = 7;
  list->Datas[0]->Datas.push_back(Profile::Ref<RewardDataR>(pearls));
  calendar->CheckNewDay(Local(2027, 3, 1));
  int calls = 0;
  calendar->SetCredit([&](RewardDataR& r) {
    // Day 0 now holds two rewards, 100 and 7. The first call pays the 100 and the second is
    // refused, which leaves the package half paid.
    if (++calls == 2) return false;  // the second reward fails the first time
    paid.push_back(static_cast<MoneyRewardDataR&>(r).quantity);
    return true;
  });
  EXPECT_FALSE(calendar->ClaimDay(0));
  EXPECT_EQ(paid, (std::vector<int>{100}));
  // A new session on the same profile picks the package up where it stopped.
  DailyRewardCalendar again(list.get());
  again.SetCredit([&](RewardDataR& r) {
    paid.push_back(static_cast<MoneyRewardDataR&>(r).quantity);
    return true;
  });
  EXPECT_TRUE(again.ClaimDay(0));
  EXPECT_EQ(paid, (std::vector<int>{100, 7}));
  // The saved place in the package must go once the day is complete. If it stayed, a claim of this
  // day in the next cycle would begin in the middle of the package.
  EXPECT_FALSE(p.store.HasKey(DailyRewardSaveStore::DAILY_REWARD_PAID_AT + "0"));
}

TEST_F(CalendarTest, EveryDayOfAnyLengthCanBeClaimedAndNoneBeyond) {
  for (int length : {1, 3, 10}) {
    SCOPED_TRACE(length);
    paid.clear();
    // The profile is shared by all three lengths, so the day and the last login are removed to
    // make each pass a first start.
    p.store.DeleteKey(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY);
    p.store.DeleteKey(DailyRewardSaveStore::LAST_TIME_LOGIN);
    MakeDays(length);
    // Already reaches the first day and clears the claims of the pass before, so the loop below
    // adds length - 1 dates. For length 3 these are 2 and 3 May, and for length 1 there are none.
    calendar->ResetDaily();
    for (int d = 1; d < length; ++d) calendar->CheckNewDay(Local(2027, 5, d + 1));
    EXPECT_EQ(calendar->ClaimAll(), length);
    EXPECT_EQ(static_cast<int>(paid.size()), length);
    EXPECT_FALSE(calendar->ClaimDay(length));
    EXPECT_FALSE(calendar->ClaimDay(-1));
  }
}

TEST_F(CalendarTest, TheLastLoginIsSavedInTheTickForm) {
  MakeDays(7);
  // Midnight UTC is turned into local time first, so the expected ticks are the same in whatever
  // time zone the test runs.
  calendar->CheckNewDay(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime());
  const std::string text = p.store.GetString(DailyRewardSaveStore::LAST_TIME_LOGIN, "");
  // Local kind (top bits 10) over the UTC ticks of 2024-01-01T00:00:00.
  const uint64_t expected = 638'396'640'000'000'000ull | (2ull << 62);
  // The kind bits set the top bit of the 64-bit value, so as a signed number it is written with a
  // minus sign.
  EXPECT_EQ(text, "{\"value\":" + std::to_string(static_cast<int64_t>(expected)) + "}");
}

// A claim writes the payment and the claim flag into the store together, so a process killed at
// any moment around it keeps both or neither: the day is never lost once paid, nor paid twice.
TEST(CalendarKillTest, AKillAroundAClaimKeepsThePaymentAndTheFlagTogether) {
  // Without the second save the claim exists in the child's memory alone, so neither coins nor
  // flag survive. With it, both must be found.
  const struct {
    const char* when;
    bool savedBeforeKill;
  } cases[] = {{"killed before the frame's save", false}, {"killed after the frame's save", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    prefs_test::TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Profile p;
      // The child leaves through _exit, so it runs none of the parent's test code or destructors.
      // Codes 2, 3 and 4 tell which step stopped it: opening the store, claiming, or outliving the
      // kill.
      if (!p.store.Open(dir.Path())) _exit(2);
      auto coins = p.Make<MoneyRewardDataR>("coins", "Datas/Daily/Coins");
      coins->quantity = 200;
      auto day = p.Make<DailyRewardDataR>("day1", "Datas/Daily/Day1");
      day->Datas.push_back(Profile::Ref<RewardDataR>(coins));
      auto list = p.Make<ListDailyRewardDataR>("days");
      list->Datas.push_back(Profile::Ref(day));
      DailyRewardCalendar calendar(list.get());
      calendar.SetCredit([&](RewardDataR& r) {
        // The coins go into the same store as the calendar's claim flag, so a single save carries
        // both.
        p.store.SetInt("COIN", p.store.GetInt("COIN", 0) + static_cast<MoneyRewardDataR&>(r).quantity);
        return true;
      });
      calendar.CheckNewDay(Local(2027, 3, 1));
      p.store.Save();  // the start is saved
      if (!calendar.ClaimDay(0)) _exit(3);
      if (c.savedBeforeKill) p.store.Save();
      kill(getpid(), SIGKILL);  // no destructor, no save on the way out
      _exit(4);
    }
    int status = 0;
    // The store is reopened only after the child is known to be gone, so two processes never have
    // it open together.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early with " << WEXITSTATUS(status);
    engine::PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, 0), 1);
    const bool claimed = reopened.GetInt(DailyRewardSaveStore::IS_CLAIM_REWARD_AT + "0", 0) == 1;
    EXPECT_EQ(claimed, c.savedBeforeKill);
    EXPECT_EQ(reopened.GetInt("COIN", 0), claimed ? 200 : 0);
    reopened.Close();
  }
}
