/*
 * Runs a purchase through a bubble: entering fills the follower with the price, picture and title
 * and gives it a callback, and leaving destroys it. The callback leads to OnBuySucess, which
 * retires the point and unlocks the feature.
 */
#include "game/facilities/BuyFeaturePointR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(BuyFeaturePointR);

void BuyFeaturePointR::VisitFields(engine::FieldVisitor& v) {
  BaseInteractionPointR::VisitFields(v);
  engine::Field(v, "featureToUnlock", featureToUnlock);
  engine::Field(v, "buyRequirement", buyRequirement);
  engine::Field(v, "itemSprite", itemSprite);
  engine::Field(v, "title", title);
}

void BuyFeaturePointR::Awake() {
  BaseInteractionPointR::Awake();
  buyFP = GetComponentInChildren<BuyFPR>(true);
}

void BuyFeaturePointR::SetUpState() {
  BaseInteractionPointR::SetUpState();
  if (LockedFeatureR* f = featureToUnlock.Get(); f && f->IsUnlocked()) gameObject()->SetActive(false);
}

void BuyFeaturePointR::OnPlayerEnter(PlayerR* player) {
  if (!player || !buyFP) return;
  BuyFUIR* bubble = buyFP->Follower();
  if (!bubble) return;
  bubble->SetUp(buyRequirement, BaseData::LoadSprite(itemSprite), title);
  // The callback holds a Ref instead of this, so a bubble that outlives the point calls nothing.
  engine::Ref<BuyFeaturePointR> self = this;
  bubble->OnGet([self] {
    if (BuyFeaturePointR* p = self.Get()) p->OnBuySucess();
  });
}

void BuyFeaturePointR::OnPlayerExit(PlayerR* player) {
  if (player && buyFP) buyFP->DestroyFollower();
}

void BuyFeaturePointR::OnBuySucess() {
  if (buyFP) buyFP->DestroyFollower();
  gameObject()->SetActive(false);
  // The unlock comes last, when the point is already inactive; with no feature linked the point
  // still retires.
  if (LockedFeatureR* f = featureToUnlock.Get()) f->TryUnlock();
}
