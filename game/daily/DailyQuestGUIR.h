#pragma once
// DailyQuestGUIR: the day's quests, one row each, with a claim button on every finished one.
// DailyQuestItemR is one row; DailyQuestNotificationR the badge on the play screen's QUESTS
// button, lit while some finished quest waits to be claimed.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"
#include "game/daily/DailyQuestDataR.h"
#include "game/daily/DailyRewardGUIR.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

class DailyQuestItemR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void SetData(DailyQuestDataR* data);
  // Progress text and bar, and which of claim button, rewards and claimed mark show.
  void ResetStates();
  void OnClickClaimButton();
  void OnChangeQuestProgress(DailyQuestDataR* quest);

  DailyQuestDataR* Data() const { return data_; }

  engine::Ref<engine::Text> titleText, desText, progressText;
  engine::Ref<engine::GameObject> listReward;  // the strip of reward rows
  std::vector<engine::Ref<RewardItemR>> rewardItems;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::UIImage> progressImage;  // a filled image
  engine::Ref<engine::GameObject> claimedGroup;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  DailyQuestDataR* data_ = nullptr;  // catalog records live as long as the game
  engine::SubscriptionSet subs_;
};

class DailyQuestGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  static inline const std::string IS_SHOWED_KEY = "IS_SHOWED_DAILY_QUEST";
  // The screen has been opened at least once.
  static bool IsShowed();

  void VisitFields(engine::FieldVisitor& v) override;
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;
  void Close() override;

  const std::vector<engine::Ref<DailyQuestItemR>>& Items() const { return items_; }

  engine::Ref<DailyQuestItemR> itemTemplate;  // an inactive row, copied once per quest
  engine::Ref<engine::Transform> itemParent;

  static inline engine::Event<> OnClose;

 protected:
  void SetUp() override;

 private:
  // One row per quest of the map's list, copied from the template.
  void BuildRows();
  std::vector<engine::Ref<DailyQuestItemR>> items_;
};

class DailyQuestNotificationR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Check();

  engine::Ref<engine::GameObject> tick;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionSet subs_;
};
