/*
 * Draws the daily quests and the badge that points to them. The screen copies one row per quest
 * from a template and redraws the rows on every opening, while each row also redraws itself when
 * its quest's progress changes. A tap on a row's claim button pays through the quest's Claim with
 * the login calendar's crediting function. The badge follows the quests' static progress and claim
 * events and asks the quest manager afresh each time, so it keeps no state of its own.
 */
#include "game/daily/DailyQuestGUIR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/daily/DailyQuestManagerR.h"
#include "game/daily/DailyRewardManagerR.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_COMPONENT(DailyQuestItemR);
ENGINE_COMPONENT(DailyQuestGUIR);
ENGINE_COMPONENT(DailyQuestNotificationR);

// --- one row ---

void DailyQuestItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "desText", desText);
  engine::Field(v, "listReward", listReward);
  engine::Field(v, "rewardItems", rewardItems);
  engine::Field(v, "claimButton", claimButton);
  engine::Field(v, "progressText", progressText);
  engine::Field(v, "progressImage", progressImage);
  engine::Field(v, "claimedGroup", claimedGroup);
}

void DailyQuestItemR::Awake() {
  if (claimButton) subs_ += claimButton->onClick.Listen([this] { OnClickClaimButton(); });
  // The event is static and shared by all quests, so the row hears about every one of them and
  // OnChangeQuestProgress filters by ID.
  subs_ += DailyQuestDataR::OnChangeProgres.Listen(this, &DailyQuestItemR::OnChangeQuestProgress);
}

// The progress event is static and outlives the row, so the subscriptions must go here or a later
// change would call into a destroyed component.
void DailyQuestItemR::OnDestroy() { subs_.Clear(); }

void DailyQuestItemR::SetData(DailyQuestDataR* data) {
  data_ = data;
  if (!data) return;
  if (titleText) titleText->SetText(data->Name);
  if (desText) desText->SetText(data->Description);
  const size_t shown = data->Rewards.size();
  if (shown > rewardItems.size())
    engine::Log::Warning("[DailyQuestItemR] " + data->ID + ": " + std::to_string(shown) + " rewards for " +
                         std::to_string(rewardItems.size()) + " rows; the rest are not shown");
  // Walks the rows rather than the rewards: with two rewards and three rows, the third gets null
  // and hides itself, which also clears what an earlier quest left there.
  for (size_t i = 0; i < rewardItems.size(); ++i)
    if (RewardItemR* row = rewardItems[i].Get()) row->SetData(i < shown ? data->Rewards[i].Get() : nullptr);
  ResetStates();
}

void DailyQuestItemR::ResetStates() {
  if (!data_) return;
  const int total = data_->TotalProgress;
  const int progress = data_->CurrentProgress();
  const bool completed = data_->IsCompleted(), claimed = data_->IsClaimed();
  if (progressText) progressText->SetText(std::to_string(progress) + "/" + std::to_string(total));
  // Progress 3 of 4 fills 0.75. A target of 0 or less shows a full bar, which avoids a division by
  // zero and agrees with IsCompleted for a saved progress of 0.
  if (progressImage) progressImage->SetFillAmount(total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 1.0f);
  if (claimButton) claimButton->gameObject()->SetActive(completed && !claimed);
  if (listReward) listReward->SetActive(!claimed);
  if (claimedGroup) claimedGroup->SetActive(completed && claimed);
}

void DailyQuestItemR::OnClickClaimButton() {
  // The screen offers the claim only for a finished, unclaimed quest; a second tap in the same
  // frame must not pay again.
  if (!data_ || !data_->IsCompleted() || data_->IsClaimed()) return;
  // The result is not needed here: after a failed payment the quest is still unclaimed, so the
  // redraw below leaves the button up for another try.
  data_->Claim(&DailyRewardManagerR::CreditAtOnce);
  // A claim raises OnClaim, which rows do not listen to, so the row has to redraw itself to swap
  // the button for the claimed mark.
  ResetStates();
}

void DailyQuestItemR::OnChangeQuestProgress(DailyQuestDataR* quest) {
  if (quest && data_ && quest->HasSameID(data_)) ResetStates();
}

// --- the screen ---

bool DailyQuestGUIR::IsShowed() { return SaveStoreExtension::GetBool(IS_SHOWED_KEY); }

void DailyQuestGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "itemTemplate", itemTemplate);
  engine::Field(v, "itemParent", itemParent);
}

void DailyQuestGUIR::SetUp() {
  BasePopupGUI::SetUp();
  BuildRows();
}

void DailyQuestGUIR::BuildRows() {
  DailyQuestManagerR* manager = DailyQuestManagerR::Ins();
  const ListDailyQuestDataR* quests = manager ? manager->AllQuest() : nullptr;
  // Leaves items_ empty when the list or the template is absent, and that is what lets Open try
  // again later.
  if (!quests || !itemTemplate) {
    engine::Log::Warning(std::string("[DailyQuestGUIR] ") + (quests ? "no row template" : "no quest list to show"));
    return;
  }
  // Without an assigned parent the copies become siblings of the template.
  engine::Transform* parent = itemParent ? itemParent.Get() : itemTemplate->transform()->Parent();
  for (const engine::AssetRef<DailyQuestDataR>& quest : quests->Datas) {
    if (!quest) continue;
    DailyQuestItemR* row = world().Instantiate(*itemTemplate, parent);
    row->gameObject()->SetName(quest->ID);
    // The template is kept inactive, so each copy has to be switched on.
    row->gameObject()->SetActive(true);
    row->SetData(quest.Get());
    items_.emplace_back(row);
  }
}

void DailyQuestGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  SaveStoreExtension::SetBool(IS_SHOWED_KEY, true);
  // The screen outlives the map it was first set up in, which may have had no quest list.
  if (items_.empty()) BuildRows();
  for (const engine::Ref<DailyQuestItemR>& row : items_)
    if (DailyQuestItemR* r = row.Get()) r->ResetStates();
}

void DailyQuestGUIR::Close() {
  BasePopupGUI::Close();
  // Raised after the base class has closed the popup, so listeners run once its own closing work
  // is done.
  OnClose();
}

// --- the badge ---

void DailyQuestNotificationR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "tick", tick); }

void DailyQuestNotificationR::Start() {
  // Sets the badge from the saved state first, since the events below report later changes only.
  Check();
  subs_ += DailyQuestDataR::OnChangeProgres.Listen([this](DailyQuestDataR*) { Check(); });
  subs_ += DailyQuestDataR::OnClaim.Listen([this](DailyQuestDataR*) { Check(); });
}

void DailyQuestNotificationR::OnDestroy() { subs_.Clear(); }

void DailyQuestNotificationR::Check() {
  const DailyQuestManagerR* manager = DailyQuestManagerR::Ins();
  // With no quest manager in the map the badge is switched off rather than left as it was.
  if (tick) tick->SetActive(manager && manager->HasCompletedQuest());
}
