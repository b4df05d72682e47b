#pragma once
// DailyQuestManagerR: the map's list of daily quests, wiped at every new calendar day the login
// calendar notices — whether the calendar woke before or after it.
#include "engine/core/Event.h"
#include "foundation/common/Singleton.h"
#include "game/daily/DailyQuestDataR.h"

class DailyQuestManagerR : public KeloExtension::Singleton<DailyQuestManagerR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  const ListDailyQuestDataR* AllQuest() const { return allQuest.Get(); }
  // Some quest is completed and not claimed yet.
  bool HasCompletedQuest() const;
  void ResetQuests();

  engine::AssetRef<ListDailyQuestDataR> allQuest;

 protected:
  void SetUp() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Subscription newDay_;
};
