#pragma once
// PlayerTrigger: reports the player entering its volume and, after the exit delay, leaving it.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/Trigger.h"

class PlayerR;

class PlayerTrigger : public Trigger {
 public:
  engine::Event<PlayerR*> OnEnter;
  engine::Event<PlayerR*> OnExit;

  PlayerR* StayingPlayer() const { return stayingPlayer_.Get(); }
  // Off or on, the player inside is forgotten without an exit report.
  void Active(bool value) override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override { MainCollider(); }

 private:
  engine::Ref<PlayerR> stayingPlayer_;
};
