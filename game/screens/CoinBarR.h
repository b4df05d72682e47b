#pragma once
// CoinBarR: the coin balance on the play screen; it shakes when a payment fails for want of money.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

class CoinBarR : public engine::Component {
 public:
  static constexpr float WarningDuration = 0.5f;
  static constexpr float WarningStrength = 20;
  static constexpr int WarningVibrato = 10;
  static constexpr float WarningRandomness = 90;

  // The profile's balance, written as it is.
  void ResetCoinDisplay();
  // Shakes the bar for half a second; a warning while one plays is ignored.
  void PlayWarningEffect();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> coinText;
  bool isPlayingWarning = false;
  engine::Tween warningTween;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription coinChange_, warning_;
  engine::Vector3 restPosition_{0};
};
