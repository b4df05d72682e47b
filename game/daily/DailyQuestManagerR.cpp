#include "game/daily/DailyQuestManagerR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/daily/DailyRewardManagerR.h"

ENGINE_COMPONENT(DailyQuestManagerR);

void DailyQuestManagerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "allQuest", allQuest); }

void DailyQuestManagerR::SetUp() {
  Singleton::SetUp();
  newDay_ = DailyRewardCalendar::OnResetNewDay.Listen(this, &DailyQuestManagerR::ResetQuests);
  // The calendar may have woken first and told a new day before anyone listened.
  if (DailyRewardManagerR* daily = DailyRewardManagerR::Ins(); daily && daily->NewDayAtStart()) ResetQuests();
}

void DailyQuestManagerR::OnDestroy() {
  // The new-day event outlives the map; a reloaded map must find no listener of the old one.
  newDay_ = {};
  Singleton::OnDestroy();
}

void DailyQuestManagerR::ResetQuests() {
  engine::Log::Info("[DailyQuestManagerR] a new day: the daily quests start over");
  if (const ListDailyQuestDataR* quests = allQuest.Get())
    for (const engine::AssetRef<DailyQuestDataR>& quest : quests->Datas)
      if (DailyQuestDataR* q = quest.Get()) q->ResetProgress();
}

bool DailyQuestManagerR::HasCompletedQuest() const {
  if (const ListDailyQuestDataR* quests = allQuest.Get())
    for (const engine::AssetRef<DailyQuestDataR>& quest : quests->Datas)
      if (const DailyQuestDataR* q = quest.Get(); q && q->IsCompleted() && !q->IsClaimed()) return true;
  return false;
}

void DailyQuestManagerR::Update() {
  // Debug: C held and Q pressed completes every quest.
  if (!engine::Input::GetKey("C") || !engine::Input::GetKeyDown("Q")) return;
  if (const ListDailyQuestDataR* quests = allQuest.Get())
    for (const engine::AssetRef<DailyQuestDataR>& quest : quests->Datas)
      if (DailyQuestDataR* q = quest.Get()) q->IncreaseProgress(10000);
}
