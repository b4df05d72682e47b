/*
 * Shows the login calendar as tiles coloured by state, each with a row per reward. Refresh reads
 * the day list and the calendar from the manager and pushes them into the tiles, which pass each
 * reward on to a row. It runs on every opening and again after a claim, so the popup picks up days
 * reached since it was last shown. The claim button collects through the calendar's ClaimAll and
 * then closes the popup.
 */
#include "game/daily/DailyRewardGUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/daily/DailyRewardManagerR.h"

ENGINE_COMPONENT(RewardItemR);
ENGINE_COMPONENT(DailyRewardItemR);
ENGINE_COMPONENT(DailyRewardGUIR);

void RewardItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "setAvtNativeSize", setAvtNativeSize);
  engine::Field(v, "avatarImage", avatarImage);
  engine::Field(v, "rewardContentText", rewardContentText);
}

void RewardItemR::SetData(const RewardDataR* data) {
  // Runs before the null check so that a row reused for a real reward is switched on again.
  gameObject()->SetActive(data != nullptr);
  if (!data) return;
  if (avatarImage) {
    avatarImage->SetSprite(data->GetAvatar());
    // Comes after the sprite is set, because the native size is that of the current sprite.
    if (setAvtNativeSize) avatarImage->SetNativeSize();
  }
  if (rewardContentText) rewardContentText->SetText(data->RewardContent());
}

void DailyRewardItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "bgImage", bgImage);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "rewardItems", rewardItems);
  engine::Field(v, "claimedBg", claimedBg);
  engine::Field(v, "unclaimBg", unclaimBg);
  engine::Field(v, "claimableBg", claimableBg);
}

void DailyRewardItemR::SetData(int day, const DailyRewardDataR* data) {
  currentDay_ = day;
  data_ = data;
  if (titleText) titleText->SetText("Day " + std::to_string(day + 1));
  // A day whose package is null still gets its title and background, but all its reward rows are
  // hidden.
  const size_t shown = data ? data->Datas.size() : 0;
  if (shown > rewardItems.size())
    engine::Log::Warning("[DailyRewardItemR] " + gameObject()->Path() + ": " + std::to_string(shown) +
                         " rewards for " + std::to_string(rewardItems.size()) + " rows; the rest are not shown");
  for (size_t i = 0; i < rewardItems.size(); ++i)
    if (RewardItemR* row = rewardItems[i].Get()) row->SetData(i < shown ? data->Datas[i].Get() : nullptr);
  ResetStates();
}

void DailyRewardItemR::ResetStates() {
  DailyRewardManagerR* manager = DailyRewardManagerR::Ins();
  // The index stays -1 until SetData has run, so a tile without a day is not coloured.
  if (!bgImage || !manager || currentDay_ < 0) return;
  DailyRewardCalendar& calendar = manager->Calendar();
  // Claimed is tested first because a claimed day also lies below the counter. With a counter of 3
  // and index 0 claimed, index 0 gets claimedBg, 1 and 2 get claimableBg, and 3 onwards unclaimBg.
  bgImage->SetColor(calendar.IsClaimedRewardAt(currentDay_)                ? claimedBg
                    : currentDay_ < calendar.CurrentDailyRewardDay() ? claimableBg
                                                                      : unclaimBg);
}

void DailyRewardGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "dailyItems", dailyItems);
  engine::Field(v, "claimButton", claimButton);
}

void DailyRewardGUIR::SetUp() {
  BasePopupGUI::SetUp();
  if (claimButton) clicks_ += claimButton->onClick.Listen([this] { OnClickClaimButton(); });
}

void DailyRewardGUIR::OnDestroy() {
  clicks_.Clear();
  BasePopupGUI::OnDestroy();
}

void DailyRewardGUIR::Refresh() {
  DailyRewardManagerR* manager = DailyRewardManagerR::Ins();
  const ListDailyRewardDataR* days = manager ? manager->ListData() : nullptr;
  const size_t dayCount = days ? days->Datas.size() : 0;
  // Tiles and days may differ in number: a tile without a day hides, a day without a tile says so.
  if (dayCount > dailyItems.size())
    engine::Log::Warning("[DailyRewardGUIR] " + std::to_string(dayCount) + " days for " +
                         std::to_string(dailyItems.size()) + " tiles; the later days have none");
  for (size_t i = 0; i < dailyItems.size(); ++i) {
    DailyRewardItemR* tile = dailyItems[i].Get();
    if (!tile) continue;
    tile->gameObject()->SetActive(i < dayCount);
    // The index passed on is the 0-based calendar day, so the order of dailyItems decides which
    // tile shows which day.
    if (i < dayCount) tile->SetData(static_cast<int>(i), days->Datas[i].Get());
  }
  // The button is greyed out when no reached day is left to claim, or when the map has no calendar
  // manager.
  if (claimButton) claimButton->SetInteractable(manager && manager->Calendar().CanRewardDaily());
}

void DailyRewardGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  Refresh();
}

void DailyRewardGUIR::OnClickClaimButton() {
  if (DailyRewardManagerR* manager = DailyRewardManagerR::Ins()) manager->Calendar().ClaimAll();
  // Redraws from the saved state, so a day whose payment failed keeps its claimable colour and can
  // be tried at the next opening.
  Refresh();
  Close();
}

void DailyRewardGUIR::Close() {
  BasePopupGUI::Close();
  // Raised after the base class has closed the popup, whether the player closed it or a claim did.
  OnClosedEvent();
}
