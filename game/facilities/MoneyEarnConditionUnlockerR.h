#pragma once
// MoneyEarnConditionUnlockerR: unlocks a feature once the money earned in total reaches a sum.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/facilities/LockedFeatureR.h"

class MoneyEarnConditionUnlockerR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Check();

  int moneyEarnToUnlock = 0;
  engine::Ref<LockedFeatureR> feature;

 protected:
  void Start() override;

 private:
  engine::Subscription onCoinChange_;
};
