#pragma once
// GetMoreFishGUIR ("MoreFishGUI"): more creatures for a new or repaired tank, as many as the
// multiplier under the swinging needle of its wheel. The very first one is free and cannot be
// left; every later one asks for a rewarded ad and grows an exit after a moment.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class GetMoreFishGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  using RewardAction = std::function<void(int)>;

  static inline const char* fistOpenKey = "FIRST_OPEN_GET_MORE_FISH_GUI";
  static constexpr float kExitDelay = 1.5f, kExitGrowTime = 0.5f;

  void VisitFields(engine::FieldVisitor& v) override;
  // Parameters: the creature's name (string), its avatar (shared_ptr<Sprite>), and the reward
  // action (RewardAction) that receives the number of creatures won — 0 when the popup is left.
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;
  // Leaving without a claim still hands 0 to the reward action, so its caller lets go of the
  // camera it locked on the tank.
  void Close() override;

  // The wheel's segments by the needle's local z angle: 2, 3, 5, 7, 5, 3, 2 from right to left.
  static int GetMultiplier(float zAngle);
  // The multiplier the needle points at now.
  int CurrentMultiplier() const;
  static bool IsFirstTimeOpen();

  void OnClickExitButton();
  void OnClickWatchClaim();
  void OnClickClaim();
  void ClaimReward();

  engine::Ref<engine::Text> titleText, multiplierText;
  engine::Ref<engine::UIImage> avatarImage;
  engine::Ref<engine::Transform> spinner;
  engine::Ref<engine::Button> watchClaimButton, claimButton, exitButton;
  // The wheel's animation: the needle swings between -swingAngle and +swingAngle, one way in
  // swingTime seconds of real time; a zero for either leaves it where it stands.
  float swingAngle = 90, swingTime = 0.9f;

 protected:
  void SetUp() override;
  // After the tweens: the text shows where the needle stands this frame.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Pay(int multiplier);
  void StartSwing();

  RewardAction onReward_;
  int opening_ = 0;  // counts openings, so that an ad paying late cannot pay a later opening
  engine::Tween swing_, exitGrow_;
  engine::SubscriptionSet clicks_;
};
