#pragma once
// The daily login calendar: each calendar day with a start moves the player one day further along
// a list of reward packages; every reached day can be claimed once, and after the last day the
// cycle starts again at day 1. The state lives in the profile's save store under the keys below.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/DataAsset.h"
#include "game/profile/BaseData.h"
#include "game/profile/DateTime.h"
#include "game/profile/RewardDataR.h"

// One day's package.
class DailyRewardDataR : public ListBaseData<RewardDataR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override { ListBaseData<RewardDataR>::VisitFields(v); }
};

// The calendar's days, day 1 first.
class ListDailyRewardDataR : public ListBaseData<DailyRewardDataR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override { ListBaseData<DailyRewardDataR>::VisitFields(v); }
};

struct DailyRewardSaveStore {
  static inline const std::string CURRENT_DAILY_REWARD_DAY = "CURRENT_DAILY_REWARD_DAY";
  static inline const std::string IS_CLAIM_REWARD_AT = "IS_CLAIM_REWARD_AT";
  static inline const std::string LAST_TIME_LOGIN = "LAST_TIME_LOGIN";
  // How many rewards of a day's package are already paid, while the day is not yet claimed: a
  // package whose later reward could not be handed over resumes there instead of paying twice.
  static inline const std::string DAILY_REWARD_PAID_AT = "DAILY_REWARD_PAID_AT";
};

class DailyRewardCalendar {
 public:
  // Raised on every new calendar day a start notices, before the day counter moves; the daily
  // quests reset on it.
  static inline engine::Event<> OnResetNewDay;

  explicit DailyRewardCalendar(const ListDailyRewardDataR* days) : days_(days) {}

  int DayCount() const;
  DateTime LastTimeLogin() const;
  void SetLastTimeLogin(const DateTime& local);
  // Days reached in the current cycle (1: only the first day); 0 before the first start.
  int CurrentDailyRewardDay() const;
  void SetCurrentDailyRewardDay(int day);
  bool IsClaimedRewardAt(int day) const;  // 0-based day index
  void ClaimRewardAt(int day);

  // Once per scene start: a later calendar date than the last start (or `forceNewDay`) moves one
  // day on, however many days were skipped; past the last day the cycle starts again. The start
  // time is saved either way. True when it was a new day.
  bool CheckNewDay(const DateTime& now, bool forceNewDay = false);
  // Day 1 of a fresh cycle: every claim flag cleared, unclaimed packages of the old one lost.
  void ResetDaily();
  // Some reached day is not claimed yet.
  bool CanRewardDaily() const;
  // Reached and not claimed.
  bool IsClaimable(int day) const;

  // Hands over the day's whole package and only then marks it claimed, so a quit in between
  // never loses the reward nor pays it twice. False (nothing marked) when the day is not
  // claimable or a reward of it could not be handed over.
  bool ClaimDay(int day);
  // Claims every reached, unclaimed day in order; the number of days claimed.
  int ClaimAll();

  // What crediting one reward takes; the map sets it to pay coins, creatures and rides at once.
  using Credit = std::function<bool(RewardDataR& reward)>;
  void SetCredit(Credit credit) { credit_ = std::move(credit); }

 private:
  static std::string ClaimKey(int day) { return DailyRewardSaveStore::IS_CLAIM_REWARD_AT + std::to_string(day); }
  static std::string PaidKey(int day) { return DailyRewardSaveStore::DAILY_REWARD_PAID_AT + std::to_string(day); }
  const DailyRewardDataR* DayAt(int day) const;

  const ListDailyRewardDataR* days_;
  Credit credit_;
};
