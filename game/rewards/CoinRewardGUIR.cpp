/*
 * Shows one reward and pays it out after a rewarded ad. Open fills the popup from four parameters
 * by position and keeps the result action. A claim tap requests the ad, whose callback leads to
 * ClaimReward, which runs the action and closes. opening_ ties each ad to the opening that asked
 * for it.
 */
#include "game/rewards/CoinRewardGUIR.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/rewards/RewardParams.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(CoinRewardGUIR);

namespace {
const engine::LogChannel kLog("[CoinRewardGUIR] ");
}

void CoinRewardGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "rewardText", rewardText);
  engine::Field(v, "iconImage", iconImage);
  engine::Field(v, "claimButton", claimButton);
}

void CoinRewardGUIR::SetUp() {
  BasePopupGUI::SetUp();
  if (claimButton) clicks_ += claimButton->onClick.Listen([this] { OnClickClaim(); });
}

void CoinRewardGUIR::OnDestroy() {
  clicks_.Clear();
  BasePopupGUI::OnDestroy();
}

void CoinRewardGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  ++opening_;
  if (titleText) titleText->SetText(rewardparams::Text(initParams, 0));
  if (engine::UIImage* icon = iconImage.Get()) {
    // Without a sprite the icon keeps the picture it had.
    if (auto sprite = rewardparams::Get<std::shared_ptr<engine::Sprite>>(initParams, 1)) {
      icon->SetSprite(std::move(sprite));
      icon->SetNativeSize();
    }
  }
  if (rewardText) rewardText->SetText(rewardparams::Text(initParams, 2));
  onReward_ = rewardparams::Get<ResultAction>(initParams, 3);
  if (!onReward_) kLog.Warning(gameObject()->Path() + ": opened without a result action; a claim gives nothing");
}

void CoinRewardGUIR::OnClickClaim() {
  AdManager* ads = AdManager::Ins();
  if (!ads) return;
  // The ad may outlast the popup, so the callback holds a Ref it can test for null instead of a
  // raw this.
  engine::Ref<CoinRewardGUIR> self(this);
  const int opening = opening_;
  ads->ShowRewardedAd("bonus_item", [self, opening](int) {
    CoinRewardGUIR* popup = self.Get();
    // An ad requested in opening 4 pays nothing once the popup has been reopened as 5, nor when it
    // no longer counts as open.
    if (popup && popup->opening_ == opening && popup->IsCountedOpen()) popup->ClaimReward();
  });
}

void CoinRewardGUIR::ClaimReward() {
  kLog.Info("Claim reward");
  // Taken first, so that a second payout of the same ad cannot pay twice.
  if (ResultAction reward = std::exchange(onReward_, {})) reward(true);
  Close();
}
