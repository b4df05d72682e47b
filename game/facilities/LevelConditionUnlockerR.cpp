/*
 * Compares the player's level with levelToUnlock at start and again on each level-up, and calls
 * the base's UnlockFeature() whenever the level is high enough, so repeated calls are normal.
 */
#include "game/facilities/LevelConditionUnlockerR.h"

#include "engine/core/Registry.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(LevelConditionUnlockerR);

void LevelConditionUnlockerR::VisitFields(engine::FieldVisitor& v) {
  FeatureUnlockerR::VisitFields(v);
  engine::Field(v, "levelToUnlock", levelToUnlock);
  engine::Field(v, "log", log);
}

void LevelConditionUnlockerR::Start() {
  onLevelUp_ = DataManagerR::OnLevelUp.Listen(this, &LevelConditionUnlockerR::Check);
  Check();
}

void LevelConditionUnlockerR::Check() {
  if (DataManagerR::Level() >= levelToUnlock) UnlockFeature();
}
