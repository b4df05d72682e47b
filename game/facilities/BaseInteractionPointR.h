#pragma once
// BaseInteractionPointR: a locked feature with a player trigger on its own object; subclasses
// hear when the player arrives and leaves.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/facilities/LockedFeatureR.h"

class PlayerR;
class PlayerTrigger;

class BaseInteractionPointR : public LockedFeatureR {
 public:
  virtual void OnPlayerEnter(PlayerR* /*player*/) {}
  virtual void OnPlayerExit(PlayerR* /*player*/) {}

  engine::Ref<PlayerTrigger> trigger;

 protected:
  void Awake() override;

 private:
  engine::SubscriptionSet triggerSubs_;
};
