/*
 * Switches a lock badge on and off, and keeps the shown flag and level string itself, so both can
 * be read without a badge or text object.
 */
#include "game/sealife/FishLockWorldR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(FishLockWorldR);

void FishLockWorldR::VisitFields(engine::FieldVisitor& v) { 
  engine::Field(v, "badge", badge);
  engine::Field(v, "levelText", levelText);
}

void FishLockWorldR::Show(int lockLevel) {
  levelText_ = std::to_string(lockLevel);
  shown_ = true;
  if (levelText) levelText->text = levelText_;
  if (badge) badge->SetActive(true);
}

void FishLockWorldR::Hide() {
  shown_ = false;
  if (badge) badge->SetActive(false);
}
