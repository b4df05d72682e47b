#pragma once
// BuyFeaturePointR: a point that sells a feature for creatures of the player's collection: standing
// on it shows the buy bubble, and paying there unlocks the feature and retires the point.
#include <string>

#include "engine/core/Ref.h"
#include "game/bonus/BuyFUIR.h"
#include "game/facilities/BaseInteractionPointR.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"

class BuyFeaturePointR : public BaseInteractionPointR {
 public:
  LockedFeatureR* FeatureToUnlock() const { return featureToUnlock.Get(); }
  // A bot walking in (no player) is offered nothing.
  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerExit(PlayerR* player) override;
  // Paid: the point goes and its feature unlocks.
  void OnBuySucess();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<LockedFeatureR> featureToUnlock;
  QuantityData<MarinerDataR> buyRequirement;
  std::string itemSprite;  // sprite path of what is sold
  std::string title;
  engine::Ref<BuyFPR> buyFP;

 protected:
  void Awake() override;
  // A point whose feature is already unlocked has nothing left to sell.
  void SetUpState() override;
};
