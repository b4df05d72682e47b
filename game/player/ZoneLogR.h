#pragma once
// ZoneLogR: a test zone that logs the player's enter, stay pulses and exit, and the delayed
// reports of a PlayerTrigger on the same object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/player/PlayerTriggers.h"

class ZoneLogR : public engine::Component, public IPlayerEnterTrigger, public IPlayerStayTrigger, public IPlayerExitTrigger {
 public:
  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerStay(PlayerR* player) override;
  void OnPlayerExit(PlayerR* player) override;

 protected:
  void Awake() override;

 private:
  engine::SubscriptionSet subs_;
  int pulses_ = 0;
};
