#pragma once
// DailyRewardGUIR: the login calendar's popup — one tile per day and a claim button that
// collects every reached, unclaimed day at once. DailyRewardItemR is one day's tile: locked,
// claimable or claimed, with a row per reward of the day's package.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"
#include "game/daily/DailyRewardCalendar.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

// One reward of a tile: its picture and the text under it.
class RewardItemR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void SetData(const RewardDataR* data);  // null hides the row

  bool setAvtNativeSize = false;
  engine::Ref<engine::UIImage> avatarImage;
  engine::Ref<engine::Text> rewardContentText;
};

class DailyRewardItemR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void SetData(int day, const DailyRewardDataR* data);
  // The background from the day's state.
  void ResetStates();

  int CurrentDay() const { return currentDay_; }

  engine::Ref<engine::UIImage> bgImage;
  engine::Ref<engine::Text> titleText;
  std::vector<engine::Ref<RewardItemR>> rewardItems;
  engine::Color claimedBg{0.55f, 0.62f, 0.66f, 1}, unclaimBg{0.85f, 0.93f, 0.97f, 1},
      claimableBg{1.0f, 0.82f, 0.3f, 1};

 private:
  int currentDay_ = -1;
  const DailyRewardDataR* data_ = nullptr;
};

class DailyRewardGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;
  void Close() override;
  // Claims every reached day in order, refreshes the tiles and closes the screen.
  void OnClickClaimButton();

  std::vector<engine::Ref<DailyRewardItemR>> dailyItems;
  engine::Ref<engine::Button> claimButton;

  static inline engine::Event<> OnClosedEvent;

 protected:
  void SetUp() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::SubscriptionSet clicks_;
};
