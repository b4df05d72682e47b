/*
 * Adds the two price rows to the fields that the follower base visits first.
 */
#include "game/screens/RequirementUIR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(RequirementUIR);

void RequirementUIR::VisitFields(engine::FieldVisitor& v) {
  TransformFollowerUI::VisitFields(v);
  engine::Field(v, "moneyRequirement", moneyRequirement);
  engine::Field(v, "collectionRequirement", collectionRequirement);
}
