/*
 * Keeps a daily quest's progress, claim flag and paid-reward count in the save store, under keys
 * built from the quest's ID. Progress goes through SetCurrentProgress, which saves, raises the
 * change event and, at the target, advances the chained quests through IncreaseProgress. Claim
 * then pays the rewards and raises its own event, and ResetProgress puts the quest back to its
 * start.
 */
#include "game/daily/DailyQuestDataR.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(DailyQuestDataR);
ENGINE_DATA_ASSET(ListDailyQuestDataR);

void DailyQuestDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "TotalProgress", TotalProgress);
  engine::Field(v, "Rewards", Rewards);
  engine::Field(v, "CompleteOtherQuests", CompleteOtherQuests);
}

int DailyQuestDataR::SavedProgress() const { return SaveStore().GetInt(Key(PROGRESS_KEY), 0); }

int DailyQuestDataR::CurrentProgress() const { return std::clamp(SavedProgress(), 0, std::max(TotalProgress, 0)); }

void DailyQuestDataR::SetCurrentProgress(int value) {
  // Saved before the chain is walked: if two quests name each other, the first already reads as
  // complete when the second reaches back, so IncreaseProgress returns and the loop ends.
  SaveStore().SetInt(Key(PROGRESS_KEY), value);
  OnChangeProgres(this);
  if (SavedProgress() < TotalProgress) return;
  for (const engine::AssetRef<DailyQuestDataR>& other : CompleteOtherQuests)
    if (DailyQuestDataR* quest = other.Get(); quest && quest != this) quest->IncreaseProgress(1);
}

bool DailyQuestDataR::IsClaimed() const { return SaveStoreExtension::GetBool(Key(CLAIMED_KEY)); }

void DailyQuestDataR::SetIsClaimed(bool claimed) { SaveStoreExtension::SetBool(Key(CLAIMED_KEY), claimed); }

void DailyQuestDataR::IncreaseProgress(int num) {
  if (num <= 0 || SavedProgress() >= TotalProgress) return;
  SetCurrentProgress(engine::SaturatingAdd(CurrentProgress(), num));
}

bool DailyQuestDataR::Claim(const Credit& credit) {
  engine::PrefsStore& store = SaveStore();
  const std::string paidKey = Key(PAID_KEY);
  const int count = static_cast<int>(Rewards.size());
  // Resumes after the last reward paid: with three rewards and a failure at the second, the key
  // holds 1, so the next claim starts at index 1. An empty list goes straight to the claimed mark.
  for (int i = std::max(store.GetInt(paidKey, 0), 0); i < count; ++i) {
    RewardDataR* reward = Rewards[static_cast<size_t>(i)].Get();
    const bool paid = reward && (credit ? credit(*reward) : reward->Claim());
    if (!paid) {
      engine::Log::Warning("[DailyQuestDataR] " + ID + ": reward " + std::to_string(i + 1) +
                           " could not be handed over; the quest stays claimable");
      return false;
    }
    store.SetInt(paidKey, i + 1);
  }
  SetIsClaimed(true);
  store.DeleteKey(paidKey);
  OnClaim(this);
  return true;
}

void DailyQuestDataR::ResetProgress() {
  SetCurrentProgress(0);
  SetIsClaimed(false);
  SaveStore().DeleteKey(Key(PAID_KEY));
}
