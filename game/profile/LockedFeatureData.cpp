/*
 * Moves a record from locked to owned and passes the change along its content links. Own is the
 * guarded entry and OwnFeature the work behind it: unlock itself, handle the linked records, then
 * save and announce its own ownership.
 */
#include "game/profile/LockedFeatureData.h"

#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(LockedFeatureData);

void LockedFeatureData::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "defaultUnlocked", defaultUnlocked);
  engine::Field(v, "defaultOwned", defaultOwned);
  engine::Field(v, "FeaturesToUnlock", FeaturesToUnlock);
  engine::Field(v, "FeaturesToOwn", FeaturesToOwn);
}

bool LockedFeatureData::IsUnlocked() const { return SaveStoreExtension::GetBool(FEATURE_UNLOCKED + ID, defaultUnlocked); }
void LockedFeatureData::SetIsUnlocked(bool on) const { SaveStoreExtension::SetBool(FEATURE_UNLOCKED + ID, on); }
bool LockedFeatureData::IsOwned() const { return SaveStoreExtension::GetBool(FEATURE_OWNED + ID, defaultOwned); }
void LockedFeatureData::SetIsOwned(bool on) const { SaveStoreExtension::SetBool(FEATURE_OWNED + ID, on); }

void LockedFeatureData::Unlock() {
  SetIsUnlocked(true);
  OnUnlocked.Invoke(ID);
}

void LockedFeatureData::Own() {
  // If A and B list each other, owning A owns B, whose call back to A returns here; B then
  // finishes, and A after it.
  if (owning_) {
    engine::Log::Warning("[LockedFeatureData] " + ID + " is listed in its own chain of features to own; skipped");
    return;
  }
  owning_ = true;
  OwnFeature();
  owning_ = false;
}

void LockedFeatureData::OwnFeature() {
  // The test spares a record that is already unlocked a second OnUnlocked.
  if (!IsUnlocked()) Unlock();
  UnlockNextFeatures();
  SetIsOwned(true);
  OnOwned.Invoke(ID);
}

void LockedFeatureData::UnlockNextFeatures() {
  // Unlocking goes one step only; owning, below, follows the linked records' own lists too.
  for (const auto& f : FeaturesToUnlock)
    if (f) f->Unlock();
  for (const auto& f : FeaturesToOwn)
    if (f) f->Own();
}
