/*
 * Runs a wheel popup that pays a number of creatures. Open stores the reward action, chooses
 * between the free claim and the ad claim, and starts the needle. LateUpdate and both claims read
 * the needle through CurrentMultiplier, so text and payout use the same table. Both claims end in
 * Pay, which empties onReward_ before running the action. Close treats an action still held there
 * as unpaid and gives it 0, so a paid action is not answered twice.
 */
#include "game/rewards/GetMoreFishGUIR.h"

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/rewards/RewardParams.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(GetMoreFishGUIR);

namespace {
const engine::LogChannel kLog("[GetMoreFishGUIR] ");
}

void GetMoreFishGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "avatarImage", avatarImage);
  engine::Field(v, "multiplierText", multiplierText);
  engine::Field(v, "spinner", spinner);
  engine::Field(v, "watchClaimButton", watchClaimButton);
  engine::Field(v, "claimButton", claimButton);
  engine::Field(v, "exitButton", exitButton);
  engine::Field(v, "swingAngle", swingAngle);
  engine::Field(v, "swingTime", swingTime);
}

void GetMoreFishGUIR::SetUp() {
  BasePopupGUI::SetUp();
  if (exitButton) clicks_ += exitButton->onClick.Listen([this] { OnClickExitButton(); });
  if (watchClaimButton) clicks_ += watchClaimButton->onClick.Listen([this] { OnClickWatchClaim(); });
  if (claimButton) clicks_ += claimButton->onClick.Listen([this] { OnClickClaim(); });
}

void GetMoreFishGUIR::OnDestroy() {
  clicks_.Clear();
  swing_.Kill();
  exitGrow_.Kill();
  BasePopupGUI::OnDestroy();
}

int GetMoreFishGUIR::GetMultiplier(float zAngle) {
  // Angles given as 0 to 360 are brought to a signed range: 350 becomes -10 and lands in the 7
  // segment.
  if (zAngle > 180) zAngle -= 360;
  struct Segment {
    float from, to;
    int multiplier;
  };
  static constexpr Segment kSegments[] = {
      {-90.0f, -72.2f, 2}, {-72.2f, -44.5f, 3}, {-44.5f, -15.3f, 5}, {-15.3f, 15.1f, 7},
      {15.1f, 43.4f, 5},   {43.4f, 74.0f, 3},
  };
  for (const Segment& s : kSegments)
    if (zAngle >= s.from && zAngle < s.to) return s.multiplier;
  // The second 2 segment, from 74 up, has no table entry and falls through to here, as does
  // anything below -90.
  return 2;
}

int GetMoreFishGUIR::CurrentMultiplier() const {
  return GetMultiplier(spinner ? spinner->LocalEulerAngles().z : 0.0f);
}

// The default is true, so a profile without the key counts as new; Pay is what turns it off.
bool GetMoreFishGUIR::IsFirstTimeOpen() { return SaveStoreExtension::GetBool(fistOpenKey, true); }

void GetMoreFishGUIR::LateUpdate() {
  if (multiplierText) multiplierText->SetText("x" + std::to_string(CurrentMultiplier()));
}

void GetMoreFishGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  ++opening_;
  const std::string name = rewardparams::Text(initParams, 0);
  onReward_ = rewardparams::Get<RewardAction>(initParams, 2);
  if (!onReward_) kLog.Warning(gameObject()->Path() + ": opened without a reward action; a claim gives nothing");
  if (titleText) titleText->SetText("More " + name);
  if (engine::UIImage* avatar = avatarImage.Get()) {
    if (auto sprite = rewardparams::Get<std::shared_ptr<engine::Sprite>>(initParams, 1)) {
      avatar->SetSprite(std::move(sprite));
      avatar->SetNativeSize();
    }
  }
  const bool first = IsFirstTimeOpen();
  if (claimButton) claimButton->gameObject()->SetActive(first);
  if (watchClaimButton) watchClaimButton->gameObject()->SetActive(!first);
  // A grow tween left from an earlier opening would undo the zero scale set below.
  exitGrow_.Kill();
  if (engine::Button* exit = exitButton.Get()) {
    // The first opening leaves the exit at zero size. Later ones start growing it after 1.5 s and
    // finish at 2 s.
    exit->transform()->SetLocalScale(engine::Vector3(0.0f));
    if (!first)
      exitGrow_ = engine::Tweens::Scale(exit->transform(), 1.0f, kExitGrowTime).SetDelay(kExitDelay).SetLink(this);
  }
  StartSwing();
}

void GetMoreFishGUIR::StartSwing() {
  swing_.Kill();
  if (!spinner || swingAngle == 0 || swingTime <= 0) return;
  engine::Ref<engine::Transform> needle = spinner;
  // With the defaults the needle takes 0.9 s from -90 to 90 and as long back. The easing makes it
  // slowest at the ends, over the 2s, and fastest around the 7.
  swing_ = engine::Tweens::Value(-swingAngle, swingAngle, swingTime,
                                 [needle](float z) {
                                   if (engine::Transform* t = needle.Get()) t->SetLocalEulerAngles({0, 0, z});
                                 })
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetUpdate(true)
               .SetLink(this);
}

void GetMoreFishGUIR::OnClickExitButton() { Close(); }

void GetMoreFishGUIR::OnClickWatchClaim() {
  AdManager* ads = AdManager::Ins();
  if (!ads) return;
  // The app is away while the ad plays, so the wheel pays what it showed when the player chose.
  const int multiplier = CurrentMultiplier();
  engine::Ref<GetMoreFishGUIR> self(this);
  const int opening = opening_;
  ads->ShowRewardedAd("bonus_item", [self, opening, multiplier](int) {
    GetMoreFishGUIR* popup = self.Get();
    // Close empties onReward_, so this test also turns away an ad that pays after the popup was
    // left.
    if (popup && popup->opening_ == opening && popup->onReward_) popup->Pay(multiplier);
  });
}

void GetMoreFishGUIR::OnClickClaim() { ClaimReward(); }

void GetMoreFishGUIR::ClaimReward() { Pay(CurrentMultiplier()); }

void GetMoreFishGUIR::Pay(int multiplier) {
  // Saved before the action runs, so a popup opened from inside it is no longer the first.
  SaveStoreExtension::SetBool(fistOpenKey, false);
  // Taken first: the reward may open the next screen, and the close below must not pay again.
  if (RewardAction reward = std::exchange(onReward_, {})) reward(multiplier);
  Close();
}

void GetMoreFishGUIR::Close() {
  swing_.Kill();
  // Taken out before the base close, so a nested Close finds nothing to answer. After Pay it is
  // already empty, and no 0 follows the real number.
  RewardAction unpaid = std::exchange(onReward_, {});
  BasePopupGUI::Close();
  if (unpaid) unpaid(0);
}
