/*
 * Switches the boat between idle and out at sea, keeping its catcher, mover, skipper model and bag
 * in step. Active sets the parts together; joystick input reaches the mover through a
 * subscription, and Update passes on whether a catch is running, which decides the mover's speed.
 * The extra places are given and taken back separately, and both calls need a bag set on the boat.
 */
#include "game/ship/ShipR.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/FishCatcherR.h"
#include "game/profile/BagDataR.h"
#include "game/ship/ShipMoverR.h"

ENGINE_COMPONENT(ShipR);

void ShipR::VisitFields(engine::FieldVisitor& v) {
  FisherManR::VisitFields(v);
  engine::Field(v, "mover", mover);
  engine::Field(v, "playerModel", playerModel);
  engine::Field(v, "activeSound", activeSound);
  engine::Field(v, "bonusCapacity", bonusCapacity);
  engine::Field(v, "reduceTimeCatch", reduceTimeCatch);
}

void ShipR::RegisterEvents() {
  FisherManR::RegisterEvents();
  if (!mover) mover = GetComponent<ShipMoverR>();
  // Dropped with the boat, so a replaced map leaves nothing on the joystick's static event.
  inputSub_ = ControlPositionJoyStick::OnChangeMoveInput.Listen([this](engine::Vector2 input) {
    if (ShipMoverR* m = mover.Get()) m->OnChangeMovementInput(input);
  });
}

void ShipR::UnregisterEvents() {
  inputSub_.Reset();
  dockMove_.Kill();
  dockTurn_.Kill();
}

void ShipR::Start() {
  if (FishCatcherR* c = Catcher()) c->Active(false);
  Active(false, false);
}

void ShipR::Update() {
  if (ShipMoverR* m = mover.Get()) m->IsCatchingFish = Catcher() && Catcher()->IsCatching();
}

void ShipR::Active(bool value, bool withEffect) {
  FisherManR::Active(value, withEffect);
  if (FishCatcherR* c = Catcher()) {
    // Without a bag, or with one whose CanGet refuses, the catcher is switched off even as the
    // trip starts.
    c->Active(value && MainBagData() && MainBagData()->CanGet());
    if (value) c->SetReduceTimeCatch(reduceTimeCatch);
  }
  if (ShipMoverR* m = mover.Get()) m->Active(value);
  if (playerModel) playerModel->SetActive(value);
  if (maxObject) maxObject->SetActive(false);
  if (value && activeSound)
    if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(activeSound.Shared());
}

void ShipR::SetDock(engine::Transform* dock) {
  if (!dock) return;
  const engine::Vector3 to(dock->Position().x, transform()->Position().y, dock->Position().z);
  // Earlier glides are ended first so that two tweens don't drive the same transform.
  dockMove_.Kill();
  dockTurn_.Kill();
  dockMove_ = engine::Tweens::Move(transform(), to, DockTime);
  ShipMoverR* m = mover.Get();
  if (engine::Transform* g = m && m->graphic ? m->graphic.Get() : nullptr)
    dockTurn_ = engine::Tweens::Rotate(g, dock->Rotation(), DockTime);
}

void ShipR::BonusCapacity() {
  BagDataR* bag = MainBagData();
  // bonusGiven_ makes a repeated call do nothing: a bag of 10 becomes 13 with the default bonus
  // and stays 13.
  if (!bag || bonusGiven_) return;
  bag->SetCapacity(engine::SaturatingAdd(bag->Capacity(), bonusCapacity));
  bonusGiven_ = true;
}

void ShipR::RemoveBonusCapacity() {
  BagDataR* bag = MainBagData();
  // With no bag attached this returns early and the places stay, which is why the dock calls it
  // before SetMainBag(nullptr).
  if (!bag || !bonusGiven_) return;
  bag->SetCapacity(std::max(0, bag->Capacity() - bonusCapacity));
  bonusGiven_ = false;
}
