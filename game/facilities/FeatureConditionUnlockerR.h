#pragma once
// FeatureConditionUnlockerR: unlocks its features when another feature is unlocked.
#include "game/facilities/FeatureUnlockerR.h"

class FeatureConditionUnlockerR : public FeatureUnlockerR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<LockedFeatureR> conditionFeature;

 protected:
  void Start() override;

 private:
  engine::Subscription onUnlock_;
};
