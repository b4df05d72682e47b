#pragma once
// FeatureUnlockerR: unlocks a feature and a list of others together, when its subclass's
// condition is met.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/facilities/LockedFeatureR.h"

class FeatureUnlockerR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  LockedFeatureR* NeedUnlockFeature() const { return needUnlockFeature.Get(); }
  // Unlocks needUnlockFeature, then each of featureToUnlock in order, each only while locked.
  void UnlockFeature();

  engine::Ref<LockedFeatureR> needUnlockFeature;
  std::vector<engine::Ref<LockedFeatureR>> featureToUnlock;
};
