/*
 * Switches the listed objects off both when the area is set up and when it is unlocked, each time
 * after the base class has done its part; nothing here switches them on again.
 */
#include "game/facilities/AquariumAreaR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(AquariumAreaR);

void AquariumAreaR::VisitFields(engine::FieldVisitor& v) {
  LockedFeatureR::VisitFields(v);
  engine::Field(v, "hideFeature", hideFeature);
}

void AquariumAreaR::SetUpState() {
  LockedFeatureR::SetUpState();
  HidePlaceholders();
}

void AquariumAreaR::Unlock() {
  LockedFeatureR::Unlock();
  HidePlaceholders();
}

void AquariumAreaR::HidePlaceholders() {
  for (const engine::Ref<engine::GameObject>& g : hideFeature)
    if (g) g->SetActive(false);
}
