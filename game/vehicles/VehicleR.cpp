/*
 * Links a spawned ride to its player: BeEquiped passes the record's values to the player's parts,
 * OnSpawn restarts the grow-in and ride animation, and SetSpeed drives the animator.
 */
#include "game/vehicles/VehicleR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/FishCatcherR.h"
#include "game/player/PlayerMoverR.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(VehicleR);
ENGINE_COMPONENT(WaterVehicleR);

void VehicleR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "_mAnimator", _mAnimator);
  engine::Field(v, "data", data);
}

void VehicleR::BeEquiped(PlayerR* player) {
  if (!player) return;
  VehicleDataR* record = Data();
  if (record) player->SetMaxLocalYPos(record->MaxYPos);
  if (PlayerMoverR* mover = player->Mover()) mover->SetVehicle(record);
  // Zero is passed when there is no record, so the previous ride's reduction does not linger.
  if (FishCatcherR* catcher = player->Catcher()) catcher->SetReduceTimeCatch(record ? record->ReduceTimeCatch : 0.0f);
}

void VehicleR::SetSpeed(float speed) {
  if (engine::Animator* a = _mAnimator.Get()) a->SetFloat(speedKeyHash, speed);
}

void VehicleR::OnSpawn() {
  RecylableObject::OnSpawn();
  ScaleUp();
  if (engine::Animator* a = _mAnimator.Get()) a->Play("Ride");
}

void VehicleR::ScaleUp() {
  engine::Transform* t = transform();
  t->SetLocalScale(engine::Vector3(0.0f));
  // A pooled object can be shown again while its last grow-in still runs, and two tweens would
  // then fight over the scale.
  if (scaleTween.IsActive()) scaleTween.Kill();
  scaleTween = engine::Tweens::Sequence()
                   .Append(engine::Tweens::Scale(t, kOvershootScale, kScaleStepTime).SetEase(engine::Ease::InOutSine))
                   .Append(engine::Tweens::Scale(t, 1.0f, kScaleStepTime).SetEase(engine::Ease::InOutSine))
                   .SetLink(this);
}
