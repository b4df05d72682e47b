#pragma once
// JumpTriggerR: at a pier edge, the player dives once it has left the volume next to it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class JumpTriggerR : public engine::Component {
 protected:
  void Awake() override;

 private:
  engine::Subscription exit_;
};
