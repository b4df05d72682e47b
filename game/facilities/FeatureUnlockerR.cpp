/*
 * Passes one feature and then a list of others to TryUnlock, skipping unset references; nothing
 * here calls UnlockFeature, so subclasses choose the moment.
 */
#include "game/facilities/FeatureUnlockerR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(FeatureUnlockerR);

void FeatureUnlockerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "needUnlockFeature", needUnlockFeature);
  engine::Field(v, "featureToUnlock", featureToUnlock);
}

void FeatureUnlockerR::UnlockFeature() {
  if (LockedFeatureR* f = needUnlockFeature.Get()) f->TryUnlock();
  for (const engine::Ref<LockedFeatureR>& ref : featureToUnlock)
    if (LockedFeatureR* f = ref.Get()) f->TryUnlock();
}
