// The autopilot's bonus offers: a sensible player takes a free boost for watching an ad, both at
// the bonus points it passes and in the bonus item popup, and never stands waiting for an ad
// that is not there.
#include <glm/geometric.hpp>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bonus/BonusItemGUIR.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/player/PlayerR.h"
#include "services/ads/AdManager.h"

namespace app {

bool Autopilot::RewardedAdReady() const {
  AdManager* ads = AdManager::Ins();
  return ads && ads->IsInited() && ads->IsLoadedRV();
}

bool Autopilot::PickBonusPopup() {
  for (BonusItemGUIR* popup : world_.FindObjectsOfType<BonusItemGUIR>()) {
    if (!popup->IsCountedOpen() || !popup->BonusData()) continue;
    const double now = world_.time.unscaledTime;
    // One tap asks for the ad; a popup still open a while after it (no ad came) is closed instead.
    if (bonusPopupTappedAt_ >= 0 && now > bonusPopupTappedAt_ + 4.0) return false;
    if (bonusPopupTappedAt_ < 0 && !RewardedAdReady()) return false;
    Target here;
    here.standStill = true;
    here.id = popup;
    SetGoal(Goal::Bonus, here);
    if (bonusPopupTappedAt_ < 0 && now >= nextTap_ && TapButton(popup->GetButton())) {
      bonusPopupTappedAt_ = now;
      nextTap_ = now + 0.5;
      ++bonusAdsAsked_;
    }
    return true;
  }
  bonusPopupTappedAt_ = -1;
  return false;
}

bool Autopilot::TapOfferBubble(GetBonusFUIR* bubble) {
  if (!bubble || world_.time.unscaledTime < nextTap_) return false;
  const engine::Button* button = bubble->WatchAdsButton();
  auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  // Tapped once its pop-in has settled and the whole button is on the screen: one cut by the
  // edge (the camera still on its way, or on a tour) may take the tap elsewhere.
  const engine::Rect r = rect->WorldRect();
  if (bubble->transform()->LocalScale().x < 0.99f || r.x < 0 || r.y < 0 ||
      r.x + r.width > static_cast<float>(world_.screen.width) || r.y + r.height > static_cast<float>(world_.screen.height))
    return false;
  if (!TapButton(button)) return false;
  ++bonusAdsAsked_;
  nextTap_ = world_.time.unscaledTime + 0.5;
  return true;
}

bool Autopilot::PickBonusPoint(PlayerR& player) {
  if (!RewardedAdReady()) return false;
  const engine::Vector3 at = player.transform()->Position();
  GetBonusItemPointR* best = nullptr;
  float bestDistance = 0;
  for (GetBonusItemPointR* point : world_.FindObjectsOfType<GetBonusItemPointR>()) {
    BonusItemDataR* item = point->bonusData.Get();
    if (!item || !item->CanTurnOn() || !point->IsUnlocked() || Avoided(point)) continue;
    const engine::Vector3 p = point->transform()->Position();
    const float d = glm::length(engine::Vector2(p.x - at.x, p.z - at.z));
    if (d > kBonusPointReach) continue;
    if (!best || d < bestDistance) {
      best = point;
      bestDistance = d;
    }
  }
  if (!best) return false;
  StandOn(Goal::Bonus, *best);
  if (TapOfferBubble(best->Bubble())) avoidUntil_[best] = world_.time.time + kBonusPointRest;
  return true;
}

}  // namespace app
