/*
 * Ties a set of features to one condition feature, using both its unlock event and its state at
 * start.
 */
#include "game/facilities/FeatureConditionUnlockerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT(FeatureConditionUnlockerR);

void FeatureConditionUnlockerR::VisitFields(engine::FieldVisitor& v) {
  FeatureUnlockerR::VisitFields(v);
  engine::Field(v, "conditionFeature", conditionFeature);
}

void FeatureConditionUnlockerR::Start() {
  LockedFeatureR* condition = conditionFeature.Get();
  if (!condition) {
    engine::Log::Warning("[FeatureConditionUnlockerR] " + gameObject()->Path() + ": no conditionFeature");
    return;
  }
  // Start handles both orders: a later unlock arrives through the event, one that already happened
  // through the check below.
  onUnlock_ = condition->OnUnlock.Listen([this] { UnlockFeature(); });
  if (condition->IsUnlocked()) UnlockFeature();
}
