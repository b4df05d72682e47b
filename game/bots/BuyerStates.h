#pragma once
// The buyer's states: buying at a tank, queuing at the counter, paying, going home.
#include "game/bots/BaseState.h"

class BuyerBotR;

class BuyingStateR : public BaseState<BuyerBotR> {
 public:
  void Enter() override;
  void HandleLogic() override;
  void FrameUpdate() override;

  // The tank of the current order and a random point 6 m round it; nothing changes when no tank
  // of the manager holds that kind.
  void GetNewTarget();
  // Order bookkeeping for orders of several items.
  void CollectOrder();
  void CompleteCurrentOrder();
  void CheckRequirements();

  static constexpr float TankRingRadius = 6;
  int currentOrderIndex = 0;
};

// Waits for room at the counter's queue, walks to its slot and joins. Without a counter the
// buyer waits here.
class QueingStateR : public BaseState<BuyerBotR> {
 public:
  void Enter() override;
  void HandleLogic() override;
};

// Faces the counter until it sends the buyer home.
class PayingStateR : public BaseState<BuyerBotR> {
 public:
  void FrameUpdate() override;
};

class GoHomeStateR : public BaseState<BuyerBotR> {
 public:
  void Enter() override;
  void FrameUpdate() override;
};
