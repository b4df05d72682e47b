/*
 * Fills, opens and closes the pooled offer bubble and turns a click into a paid bonus. The buy
 * button runs the stored action once TrySpend has taken the creatures; the ad button hands a copy
 * of that action to the rewarded ad. Both buttons and Recyle share closing_: while the bubble
 * shrinks it makes clicks and a second Recyle do nothing, until OnSpawn or Open clears it.
 */
#include "game/bonus/GetBonusFUIR.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/flow/GameManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(BaseGetBonusFUIR);
ENGINE_COMPONENT(GetBonusFUIR);
ENGINE_COMPONENT(GetBonusFollowPointR);

void BaseGetBonusFUIR::GetBonus() {
  // A copy: the action may close the bubble, which lets go of its own.
  Action action = OnGetBonus;
  if (action) action();
}

std::string GetBonusFUIR::Placement(const std::string& title) {
  std::string p = "bonus_";
  // "Speed Boat" becomes "bonus_speed_boat". The cast to unsigned char matters because tolower is
  // undefined for negative char values, which UTF-8 bytes can be.
  for (char c : title) p += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return p;
}

void GetBonusFUIR::VisitFields(engine::FieldVisitor& v) {
  BaseGetBonusFUIR::VisitFields(v);
  engine::Field(v, "iconImage", iconImage);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "priceText", priceText);
  engine::Field(v, "watchAdsButton", watchAdsButton);
  engine::Field(v, "buyButton", buyButton);
}

void GetBonusFUIR::SetUp() {
  BaseGetBonusFUIR::SetUp();
  if (watchAdsButton) buttonSubs_ += watchAdsButton->onClick.Listen(this, &GetBonusFUIR::OnClickAdsButton);
  if (buyButton) buttonSubs_ += buyButton->onClick.Listen(this, &GetBonusFUIR::OnClickBuyButton);
}

// Clears what the last use left behind: closing_ is still true after a Recyle. The action has to
// be set after the spawn, or it is lost here.
void GetBonusFUIR::OnSpawn() {
  BaseGetBonusFUIR::OnSpawn();
  closing_ = false;
  OnGetBonus = nullptr;
}

GetBonusFUIR* GetBonusFUIR::Open() {
  closing_ = false;
  tween.Kill();
  transform()->SetLocalScale(engine::Vector3(0.0f));
  tween = engine::Tweens::Scale(transform(), engine::Vector3(1.0f), kShowTime).SetEase(engine::Ease::OutBack).SetLink(this);
  return this;
}

GetBonusFUIR* GetBonusFUIR::SetBuyRequire(const QuantityData<MarinerDataR>& require) {
  buyRequire = require;
  if (engine::Text* t = priceText.Get()) t->SetText("x" + std::to_string(require.Quantity));
  return this;
}

GetBonusFUIR* GetBonusFUIR::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (engine::UIImage* image = iconImage.Get()) image->SetSprite(std::move(icon));
  return this;
}

GetBonusFUIR* GetBonusFUIR::SetTitle(const std::string& title) {
  title_ = title;
  if (engine::Text* t = titleText.Get()) t->SetText(title);
  return this;
}

// Shrinks for 0.15 s (0.25 * 0.6) and returns to the pool when the tween completes. A call while
// already closing or pooled is ignored, so the shrink is not restarted.
void GetBonusFUIR::Recyle() {
  if (IsInPool() || closing_) return;
  closing_ = true;
  OnGetBonus = nullptr;  // a closing bubble gives nothing
  tween.Kill();
  engine::Ref<GetBonusFUIR> self = this;
  tween = engine::Tweens::Scale(transform(), engine::Vector3(0.0f), kShowTime * 0.6f)
              .SetEase(engine::Ease::InBack)
              .SetLink(this)
              .OnComplete([self] {
                // The base version is named outright: a virtual call would come back to this
                // override, find closing_ still true and return without pooling the bubble.
                if (GetBonusFUIR* b = self.Get()) b->BaseGetBonusFUIR::Recyle();
              });
}

void GetBonusFUIR::OnClickAdsButton() {
  AdManager* ads = AdManager::Ins();
  if (!ads || closing_) return;
  engine::Ref<GetBonusFUIR> self = this;
  // The bubble may have been recycled (and handed to another point) while the ad played: the
  // action given now is the one paid for.
  Action paidFor = OnGetBonus;
  // The callback runs the copy and not GetBonus(), whose OnGetBonus may by then be empty or belong
  // to another offer. The number the ad passes is not used.
  ads->ShowRewardedAd(Placement(title_), [paidFor](int) {
    if (paidFor) paidFor();
  });
}

void GetBonusFUIR::OnClickBuyButton() {
  if (!closing_ && TrySpend(buyRequire)) GetBonus();
}

// A price without a kind or with a quantity of 0 or less is refused, not treated as free, and
// brings up no further offer. A player without a bag is refused in the same way.
bool BaseGetBonusFUIR::TrySpend(const QuantityData<MarinerDataR>& price) {
  MarinerDataR* kind = price.Data.Get();
  if (!kind || price.Quantity <= 0) return false;
  PlayerR* player = BonusItemDataR::Player();
  if (!player || !player->InfinityBagData()) return false;
  if (player->InfinityBagData()->TryPop(kind, price.Quantity)) return true;
  // Too few creatures: the player is offered BaseStaticMarinerUnit more of the kind, taken from
  // the loaded configs or else from the struct's default. The result is still false and the price
  // is not remembered, so paying takes another click.
  if (BonusItemManagerR* bonus = BonusItemManagerR::Ins()) {
    const GameManagerR* gm = GameManagerR::Ins();
    const int units = gm && gm->Configs() ? gm->Configs()->BaseStaticMarinerUnit : AquariumConfigsR{}.BaseStaticMarinerUnit;
    bonus->GetMoreMariner(kind, units);
  }
  return false;
}
