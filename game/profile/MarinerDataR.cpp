/*
 * Loads a creature kind's fields and answers two independent questions: whether the profile's
 * level allows catching it, and whether its unlock flag is saved.
 */
#include "game/profile/MarinerDataR.h"

#include "game/profile/ProfileAccess.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(MarinerDataR);
ENGINE_DATA_ASSET(ListMarinerDataR);

void MarinerDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "BigAvatar", BigAvatar);
  engine::Field(v, "Model", Model);
  engine::Field(v, "Product", Product);
  engine::Field(v, "LockLevel", LockLevel);
  engine::Field(v, "Price", Price);
  engine::Field(v, "CatchTime", CatchTime);
  engine::Field(v, "StrangerDetectRange", StrangerDetectRange);
  engine::Field(v, "modelShape", modelShape);
  engine::Field(v, "modelSize", modelSize);
  engine::Field(v, "bodyColor", bodyColor);
  engine::Field(v, "finColor", finColor);
}

// Compared on each call, so a new level counts at once; with LockLevel 5, level 4 fails and 5
// passes.
bool MarinerDataR::CanCatch() const { return ProfileAccess::Level() >= LockLevel; }

bool MarinerDataR::IsUnlocked() const { return SaveStoreExtension::GetBool(IS_UNLOCK_PRODUCT + ID, false); }

// The flag is keyed by ID, so renaming a record's ID loses it.
void MarinerDataR::Unlock() const { SaveStoreExtension::SetBool(IS_UNLOCK_PRODUCT + ID, true); }
