#include "game/screens/CoinBarR.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(CoinBarR);

void CoinBarR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "coinText", coinText); }

void CoinBarR::Start() {
  ResetCoinDisplay();
  coinChange_ = DataManagerR::OnCoinChange.Listen([this] { ResetCoinDisplay(); });
  warning_ = DataManagerR::OnWarningMoneyEvent.Listen([this] { PlayWarningEffect(); });
}

void CoinBarR::OnDestroy() {
  coinChange_.Reset();
  warning_.Reset();
  warningTween.Kill();
}

void CoinBarR::ResetCoinDisplay() {
  if (coinText) coinText->SetText(std::to_string(DataManagerR::Coin()));
}

void CoinBarR::PlayWarningEffect() {
  if (isPlayingWarning) return;
  isPlayingWarning = true;
  engine::Transform* t = transform();
  restPosition_ = t->LocalPosition();
  // OnKill runs at the end as well as when a map load kills the shake midway; either way the bar
  // goes back to its place and the next warning may play.
  warningTween = engine::Tweens::ShakePosition(t, WarningDuration, WarningStrength, WarningVibrato, WarningRandomness, true)
                     .SetLink(this)
                     .OnKill([this] {
                       transform()->SetLocalPosition(restPosition_);
                       isPlayingWarning = false;
                     });
}
