#pragma once
// CoinRewardGUIR ("CoinRewardGUI"): more coins or more creatures for a rewarded ad. The result
// action hears true only when the ad paid; closing the popup otherwise tells it nothing.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class CoinRewardGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  using ResultAction = std::function<void(bool)>;

  void VisitFields(engine::FieldVisitor& v) override;
  // Parameters: the title (string), the icon (shared_ptr<Sprite>), the reward text (string,
  // such as "+250" or "x3") and the result action (ResultAction).
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;

  void OnClickClaim();
  void ClaimReward();

  engine::Ref<engine::Text> titleText, rewardText;
  engine::Ref<engine::UIImage> iconImage;
  engine::Ref<engine::Button> claimButton;

 protected:
  void SetUp() override;
  void OnDestroy() override;

 private:
  ResultAction onReward_;
  int opening_ = 0;  // counts openings, so that an ad paying late cannot pay a later opening
  engine::SubscriptionSet clicks_;
};
