/*
 * Follows one object through the volume: an entry fills the slot and is reported at once, an exit
 * is reported after the delay and then empties it.
 */
#include "game/player/ObjectTrigger.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(ObjectTrigger);

void ObjectTrigger::Active(bool value) {
  Trigger::Active(value);
  stayingObject_ = nullptr;
}

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* object = other.gameObject();
  CancelExit();
  if (stayingObject_.Get() == object) return;
  stayingObject_ = object;
  OnEnter(object);
}

void ObjectTrigger::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* object = other.gameObject();
  if (!object || stayingObject_.Get() != object) return;
  engine::Ref<engine::GameObject> leaving = object;
  ScheduleExit([this, leaving] {
    // Listeners run before the slot is emptied, so StayingObject() still answers inside OnExit.
    OnExit(leaving.Get());
    stayingObject_ = nullptr;
  });
}
