/*
 * Moves the player through a cycle of reward days and pays each reached day once. CheckNewDay
 * compares the given time with the saved login, raises the new-day event, advances the saved
 * counter and wraps it past the last day. ClaimAll goes through the days and ClaimDay pays one
 * package, recording each reward as it is paid. Day indexes are 0-based while the counter is the
 * number of days reached, so a day is open when its index is below the counter.
 */
#include "game/daily/DailyRewardCalendar.h"

#include "engine/core/Log.h"
#include "game/profile/DateTimeExtension.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(DailyRewardDataR);
ENGINE_DATA_ASSET(ListDailyRewardDataR);

int DailyRewardCalendar::DayCount() const { return days_ ? static_cast<int>(days_->Datas.size()) : 0; }

DateTime DailyRewardCalendar::LastTimeLogin() const {
  // The fallback of 1 January of year 1 makes a profile with no saved login count as starting a
  // new day.
  return SaveStoreExtension::GetDateTime(DailyRewardSaveStore::LAST_TIME_LOGIN, DateTime(1, 1, 1));
}

void DailyRewardCalendar::SetLastTimeLogin(const DateTime& local) {
  SaveStoreExtension::SetDateTime(DailyRewardSaveStore::LAST_TIME_LOGIN, local);
}

int DailyRewardCalendar::CurrentDailyRewardDay() const {
  return SaveStore().GetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, 0);
}

void DailyRewardCalendar::SetCurrentDailyRewardDay(int day) {
  SaveStore().SetInt(DailyRewardSaveStore::CURRENT_DAILY_REWARD_DAY, day);
}

bool DailyRewardCalendar::IsClaimedRewardAt(int day) const { return SaveStoreExtension::GetBool(ClaimKey(day)); }

void DailyRewardCalendar::ClaimRewardAt(int day) { SaveStoreExtension::SetBool(ClaimKey(day), true); }

bool DailyRewardCalendar::CheckNewDay(const DateTime& now, bool forceNewDay) {
  const DateTime local = now.ToLocalTime();
  const bool newDay = forceNewDay || DateTimeExtension::IsDayAfter(local, LastTimeLogin().ToLocalTime());
  if (newDay) {
    OnResetNewDay();
    SetCurrentDailyRewardDay(CurrentDailyRewardDay() + 1);
    // With 7 days, a counter of 7 becomes 8, which is past the end, so the cycle restarts at 1.
    // Skipped dates add nothing extra: the counter moves by one per call.
    if (CurrentDailyRewardDay() > DayCount()) ResetDaily();
  }
  SetLastTimeLogin(local);
  return newDay;
}

void DailyRewardCalendar::ResetDaily() {
  SetCurrentDailyRewardDay(1);
  engine::PrefsStore& store = SaveStore();
  for (int day = 0; day < DayCount(); ++day) {
    store.DeleteKey(ClaimKey(day));
    // The paid counts must go along with the claim flags: a count of 1 left from a half-paid
    // package would make the new cycle skip that day's first reward.
    store.DeleteKey(PaidKey(day));
  }
}

bool DailyRewardCalendar::IsClaimable(int day) const {
  // A counter of 3 opens indexes 0, 1 and 2, less those already claimed.
  return day >= 0 && day < DayCount() && day < CurrentDailyRewardDay() && !IsClaimedRewardAt(day);
}

bool DailyRewardCalendar::CanRewardDaily() const {
  for (int day = 0; day < DayCount(); ++day)
    if (IsClaimable(day)) return true;
  return false;
}

const DailyRewardDataR* DailyRewardCalendar::DayAt(int day) const {
  if (!days_ || day < 0 || day >= DayCount()) return nullptr;
  return days_->Datas[static_cast<size_t>(day)].Get();
}

bool DailyRewardCalendar::ClaimDay(int day) {
  if (!IsClaimable(day)) return false;
  const DailyRewardDataR* package = DayAt(day);
  if (!package) {
    engine::Log::Warning("[DailyRewardCalendar] day " + std::to_string(day + 1) + " names no reward package");
    return false;
  }
  engine::PrefsStore& store = SaveStore();
  const std::string paidKey = PaidKey(day);
  const int count = static_cast<int>(package->Datas.size());
  // Starts at the number of rewards already paid. A null entry counts as a failure, so the package
  // stops there and the rewards after it wait too.
  for (int i = store.GetInt(paidKey, 0); i < count; ++i) {
    RewardDataR* reward = package->Datas[static_cast<size_t>(i)].Get();
    const bool paid = reward && (credit_ ? credit_(*reward) : reward->Claim());
    if (!paid) {
      engine::Log::Warning("[DailyRewardCalendar] " + package->ID + ": reward " + std::to_string(i + 1) +
                           " could not be handed over; the day stays claimable");
      return false;
    }
    store.SetInt(paidKey, i + 1);
  }
  // The flag and the payment land in the same save: the store writes them together.
  ClaimRewardAt(day);
  store.DeleteKey(paidKey);
  return true;
}

int DailyRewardCalendar::ClaimAll() {
  int claimed = 0;
  // A day that fails is not counted and does not stop the later ones from being tried.
  for (int day = 0; day < DayCount(); ++day)
    if (IsClaimable(day) && ClaimDay(day)) ++claimed;
  return claimed;
}
