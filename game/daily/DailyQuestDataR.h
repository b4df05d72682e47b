#pragma once
// DailyQuestDataR: one of the day's quests — a target, the rewards it pays once reached, and the
// quests that each advance by one when it completes. Progress and the claim live in the save
// store; progress is saved raw (it may pass the target) and read capped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/BaseData.h"
#include "game/profile/RewardDataR.h"

class DailyQuestDataR : public BaseData {
 public:
  static inline const std::string PROGRESS_KEY = "DAILY_QUEST_PROGRESS_";
  static inline const std::string CLAIMED_KEY = "DAILY_QUEST_CLAIMED_";
  // How many of the rewards are already paid while the quest is not yet claimed: a claim whose
  // later reward could not be handed over resumes there instead of paying twice.
  static inline const std::string PAID_KEY = "DAILY_QUEST_PAID_";

  int TotalProgress = 1;
  std::vector<engine::AssetRef<RewardDataR>> Rewards;
  std::vector<engine::AssetRef<DailyQuestDataR>> CompleteOtherQuests;

  static inline engine::Event<DailyQuestDataR*> OnChangeProgres;
  static inline engine::Event<DailyQuestDataR*> OnClaim;

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsCompleted() const { return SavedProgress() >= TotalProgress; }
  // The progress as shown: never past the target.
  int CurrentProgress() const;
  // Saves `value` as it is, tells the listeners, and advances the chained quests once the
  // target is reached.
  void SetCurrentProgress(int value);
  int SavedProgress() const;
  bool IsClaimed() const;
  void SetIsClaimed(bool claimed);

  // Only while below the target, so the chained quests advance exactly once per completion.
  void IncreaseProgress(int num);

  // What crediting one reward takes; the screen pays coins at once so a quit cannot lose them.
  using Credit = std::function<bool(RewardDataR& reward)>;
  // Hands over every reward in order and only then marks the quest claimed. False (nothing
  // marked) when a reward could not be handed over; a later claim pays only the rest.
  virtual bool Claim(const Credit& credit = {});
  // Back to 0 and unclaimed, as every new day starts.
  void ResetProgress();

 private:
  std::string Key(const std::string& prefix) const { return prefix + ID; }
};

// Every daily quest, in the order the screen lists them.
class ListDailyQuestDataR : public ListBaseData<DailyQuestDataR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override { ListBaseData<DailyQuestDataR>::VisitFields(v); }
};
