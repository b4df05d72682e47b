#pragma once
// DailyRewardManagerR: the map's login calendar. Its new-day check runs as the scene wakes, before
// any Start reads the calendar or the daily quests, and again once a second while the map runs, so
// a player who plays through midnight gets the new day without a restart. Claimed days pay at once.
#include <memory>

#include "foundation/common/Singleton.h"
#include "game/daily/DailyRewardCalendar.h"

class DailyRewardManagerR : public KeloExtension::Singleton<DailyRewardManagerR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  DailyRewardCalendar& Calendar() { return *calendar_; }
  const ListDailyRewardDataR* ListData() const { return listData.Get(); }
  // The level gate of the map's popup and the calendar's own answer together.
  bool ShouldOpenAtStart() const;
  // This scene start fell on a new calendar day (told through the new-day event as it woke).
  bool NewDayAtStart() const { return newDayAtStart_; }

  // Pays one reward within this call: coins straight into the profile, creatures into the
  // player's collection, a ride as the default of its kind. False when nobody can take it.
  static bool CreditAtOnce(RewardDataR& reward);

  engine::AssetRef<ListDailyRewardDataR> listData;
  bool isHackNewDay = false;  // every start counts as a new day (trying the calendar by hand)

 protected:
  void SetUp() override;
  void Update() override;

 private:
  float nextDayCheck_ = 0;
  bool newDayAtStart_ = false;
  std::unique_ptr<DailyRewardCalendar> calendar_ = std::make_unique<DailyRewardCalendar>(nullptr);
};
