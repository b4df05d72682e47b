/*
 * Adds the movement settings reference to the fields the base visits.
 */
#include "game/sealife/FishModelR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(FishModelR);

void FishModelR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "moveConfig", moveConfig);
}
