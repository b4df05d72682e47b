/*
 * Keeps a feature's saved flag, its visibility and its set-up state in step. At start the flag
 * decides between showing with set-up and hiding, while Unlock() writes the flag, shows, sets up,
 * then unlocks the chained features and raises OnUnlock last. Set-up walks the same chain on its
 * own, and the three private flags stop loops and repeats.
 */
#include "game/facilities/LockedFeatureR.h"

#include "engine/anim/SimpleAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_COMPONENT(LockedFeatureR);

void LockedFeatureR::VisitFields(engine::FieldVisitor& v) {
  IdentifiedObjectR::VisitFields(v);
  engine::Field(v, "defaultUnlocked", defaultUnlocked);
  engine::Field(v, "openAnim", openAnim);
  engine::Field(v, "unlockFeatures", unlockFeatures);
}

bool LockedFeatureR::IsUnlocked() { return SaveStoreExtension::GetBool(UnlockKey(), defaultUnlocked); }
void LockedFeatureR::SetIsUnlocked(bool value) { SaveStoreExtension::SetBool(UnlockKey(), value); }

std::string LockedFeatureR::Describe() const { return gameObject()->Path(); }

void LockedFeatureR::Start() {
  // A feature that a chain has set up already (and shown or hidden as it should be) keeps that
  // state: hiding it now would undo its parent's work.
  if (setUp_) return;
  if (IsUnlocked()) {
    Show(false);
    SetUpUnlockState();
  } else {
    Hide();
  }
}

void LockedFeatureR::TryUnlock() {
  if (!IsUnlocked()) Unlock();
}

void LockedFeatureR::Unlock() {
  if (unlocking_) {
    engine::Log::Warning("[LockedFeatureR] " + Describe() + ": unlockFeatures leads back to itself; the chain is cut here");
    return;
  }
  unlocking_ = true;
  SetIsUnlocked(true);
  Show(true);
  // This already sets up the chained features, so when the loop below unlocks them, their own
  // set-up call returns early.
  SetUpUnlockState();
  for (const engine::Ref<LockedFeatureR>& f : unlockFeatures)
    if (LockedFeatureR* feature = f.Get()) feature->Unlock();
  unlocking_ = false;
  OnUnlock();
}

void LockedFeatureR::SetUpUnlockState() {
  if (settingUp_) {
    engine::Log::Warning("[LockedFeatureR] " + Describe() + ": unlockFeatures leads back to itself while it is set up; the chain is cut here");
    return;
  }
  if (setUp_) return;
  // Both flags are raised before the chain runs, and settingUp_ is tested first, so a loop is
  // logged and not just skipped: with A to B to A, the second call on A finds it still in
  // progress.
  setUp_ = true;
  settingUp_ = true;
  SetUpState();
  settingUp_ = false;
}

void LockedFeatureR::SetUpState() {
  for (const engine::Ref<LockedFeatureR>& f : unlockFeatures)
    if (LockedFeatureR* feature = f.Get()) feature->SetUpUnlockState();
  OnSetUnlockState();
}

void LockedFeatureR::Show(bool withAnim) {
  if (withAnim && openAnim) openAnim->Play();
  gameObject()->SetActive(true);
}

void LockedFeatureR::Hide() { gameObject()->SetActive(false); }
