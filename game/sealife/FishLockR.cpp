/*
 * Keeps the level as a string beside the label, so LevelText answers even when no text widget is
 * assigned.
 */
#include "game/sealife/FishLockR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(FishLockR);

void FishLockR::VisitFields(engine::FieldVisitor& v) {
  TransformFollowerUI::VisitFields(v);
  engine::Field(v, "levelText", levelText);
}

void FishLockR::SetLevel(int lockLevel) {
  level_ = std::to_string(lockLevel);
  if (levelText) levelText->SetText(level_);
}
