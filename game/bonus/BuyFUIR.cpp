/*
 * Fills the buy bubble with an item, a title and a price, pops it open and gives the purchase once
 * paid. The SetUp override hooks the button a single time, while the SetUp with arguments refills
 * the bubble for each offer. A click goes through the inherited TrySpend, and GetBonus runs only
 * if that took the creatures.
 */
#include "game/bonus/BuyFUIR.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(BuyFUIR);
ENGINE_COMPONENT(BuyFPR);

void BuyFUIR::VisitFields(engine::FieldVisitor& v) {
  BaseGetBonusFUIR::VisitFields(v);
  engine::Field(v, "itemAvatarImage", itemAvatarImage);
  engine::Field(v, "currencyAvatarImage", currencyAvatarImage);
  engine::Field(v, "priceText", priceText);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "buyButton", buyButton);
}

void BuyFUIR::SetUp() {
  BaseGetBonusFUIR::SetUp();
  if (buyButton) buySub_ = buyButton->onClick.Listen(this, &BuyFUIR::OnClickBuyButton);
}

BuyFUIR* BuyFUIR::SetUp(const QuantityData<MarinerDataR>& require, std::shared_ptr<engine::Sprite> itemAvatar,
                        const std::string& title) {
  buyRequire = require;
  if (engine::UIImage* image = itemAvatarImage.Get()) image->SetSprite(std::move(itemAvatar));
  // A price with no kind clears the sprite, so the avatar of an earlier offer does not linger.
  if (engine::UIImage* image = currencyAvatarImage.Get()) image->SetSprite(require.Data ? require.Data->GetAvatar() : nullptr);
  if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(require.Quantity));
  if (engine::Text* t = titleText.Get()) t->SetText(title);
  // An older scale tween would fight the new one over the same transform.
  tween.Kill();
  transform()->SetLocalScale(engine::Vector3(0.0f));
  tween = engine::Tweens::Scale(transform(), engine::Vector3(1.0f), 0.25f).SetEase(engine::Ease::OutBack).SetLink(this);
  return this;
}

void BuyFUIR::OnClickBuyButton() {
  if (TrySpend(buyRequire)) GetBonus();
}
