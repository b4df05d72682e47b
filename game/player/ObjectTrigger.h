#pragma once
// ObjectTrigger: like PlayerTrigger for any object; tracks one object, the latest to enter.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/Trigger.h"

class ObjectTrigger : public Trigger {
 public:
  engine::Event<engine::GameObject*> OnEnter;
  engine::Event<engine::GameObject*> OnExit;

  engine::GameObject* StayingObject() const { return stayingObject_.Get(); }
  void Active(bool value) override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override { MainCollider(); }

 private:
  engine::Ref<engine::GameObject> stayingObject_;
};
