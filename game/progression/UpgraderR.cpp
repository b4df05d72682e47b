/*
 * Carries upgrade levels from profile records to objects in the world. Start applies the stored
 * level quietly, then subscribes to the event that the records share. OnUpgrade(data) keeps the
 * matching ones, applies the level, calls the no-argument OnUpgrade of the kind, and runs the
 * effect, title and camera shot, which one delayed call in shot_ ends. The kinds differ in where
 * SetUpgradeLevel sends the level, and DiveStyleUpgraderR adds an animation.
 */
#include "game/progression/UpgraderR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotMoverR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"
#include "game/player/FisherManR.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/PlayerMoverR.h"
#include "game/player/PlayerR.h"
#include "game/player/SwimSetR.h"

ENGINE_COMPONENT(BagCapacityUpgraderR);
ENGINE_COMPONENT(BotSpeedUpgraderR);
ENGINE_COMPONENT(DiveStyleUpgraderR);
ENGINE_COMPONENT(PlayerSpeedUpgraderR);

void UpgraderR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "upgradeData", upgradeData);
  engine::Field(v, "effect", effect);
  engine::Field(v, "upgradeCFT", upgradeCFT);
  engine::Field(v, "titleText", titleText);
}

void UpgraderR::Warn(const std::string& what) const {
  engine::Log::Warning("[" + std::string(TypeName()) + "] " + gameObject()->Path() + ": " + what);
}

// A missing camera or record adds 0. The shot and the dive gear's animation both take their length
// from this sum.
float UpgraderR::timeWait() const {
  const CameraControllerR* cam = CameraControllerR::Ins();
  const UpgradeDataR* data = upgradeData.Get();
  return (cam ? cam->TimeChangeCamera() : 0.0f) + (data ? data->TimeUpgrade : 0.0f);
}

void UpgraderR::Start() {
  UpgradeDataR* data = upgradeData.Get();
  if (!data) {
    Warn("no upgradeData");
    return;
  }
  data->SetIsUnlocked(true);
  if (engine::GameObject* e = effect.Get()) e->SetActive(false);
  // Calls SetUpgradeLevel directly, not OnUpgrade, so restoring a saved level plays no effect and
  // moves no camera.
  SetUpgradeLevel(data->Level());
  upgradeSub_ = UpgradeDataR::OnUpgrade.Listen([this](UpgradeDataR* d) { OnUpgrade(d); });
}

void UpgraderR::OnUpgrade(UpgradeDataR* data) {
  if (!data || !upgradeData || data->ID != upgradeData->ID) return;
  SetUpgradeLevel(data->Level());
  OnUpgrade();
  if (engine::GameObject* e = effect.Get()) e->SetActive(true);
  if (engine::TextMesh* t = titleText.Get()) t->text = data->Name;
  CameraControllerR* cam = CameraControllerR::Ins();
  if (cam && upgradeCFT) cam->SetCameraFollow(upgradeCFT.Get(), true);
  // A second upgrade during a shot replaces the pending ending. With a 3 s wait and upgrades at 0
  // s and 2 s, the old call would hide the new effect at 3 s; this way it stays until 5 s.
  if (shot_.IsActive()) shot_.Kill();
  shot_ = engine::Tweens::DelayedCall(timeWait(), [this] {
            if (engine::GameObject* e = effect.Get()) e->SetActive(false);
            if (!upgradeCFT) return;  // the camera never left the character
            AquariumManagerR* map = AquariumManagerR::Ins();
            // The character is looked up when the call fires, so the camera goes to whoever is in
            // focus then.
            if (FisherManR* focused = map ? map->FocusingFisherMan() : nullptr) focused->RefocusCamera();
          }).SetLink(this);
}

void BagCapacityUpgraderR::VisitFields(engine::FieldVisitor& v) {
  // The base visits the fields the kinds share, such as upgradeData; without this call they would
  // be skipped.
  UpgraderR::VisitFields(v);
  engine::Field(v, "target", target);
}

void BagCapacityUpgraderR::SetUpgradeLevel(int level) {
  if (FisherManR* t = target.Get()) t->SetBagCapacityLevel(level);
  else Warn("no target character");
}

void BotSpeedUpgraderR::VisitFields(engine::FieldVisitor& v) {
  UpgraderR::VisitFields(v);
  engine::Field(v, "mover", mover);
}

void BotSpeedUpgraderR::SetUpgradeLevel(int level) {
  if (BotMoverR* m = mover.Get()) m->SetUpgradeLevel(level);
  else Warn("no mover");
}

void DiveStyleUpgraderR::VisitFields(engine::FieldVisitor& v) {
  UpgraderR::VisitFields(v);
  engine::Field(v, "swimSet", swimSet);
  engine::Field(v, "characterAnimationController", characterAnimationController);
}

// Either target works without the other, and unlike in the other kinds a missing one is not
// logged.
void DiveStyleUpgraderR::SetUpgradeLevel(int level) {
  if (FishermanAnimatorR* a = characterAnimationController.Get()) a->SetDiveStyleLevel(level);
  if (SwimSetR* s = swimSet.Get()) s->SetUpgradeLevel(level);
}

void DiveStyleUpgraderR::OnUpgrade() {
  if (SwimSetR* s = swimSet.Get()) s->PlayUpgradeAnimation(timeWait());
}

void PlayerSpeedUpgraderR::VisitFields(engine::FieldVisitor& v) {
  UpgraderR::VisitFields(v);
  engine::Field(v, "mover", mover);
}

void PlayerSpeedUpgraderR::SetUpgradeLevel(int level) {
  if (PlayerMoverR* m = mover.Get()) m->SetUpgradeLevel(level);
  else Warn("no mover");
}
