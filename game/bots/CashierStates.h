#pragma once
// CashingStateR: the cashier's only state: go to the counter's cashier slot and keep the counter
// staffed; once there, turn to the slot's facing.
#include "game/bots/BaseState.h"

class CashierBotR;

class CashingStateR : public BaseState<CashierBotR> {
 public:
  void HandleLogic() override;
  void FrameUpdate() override;
};
