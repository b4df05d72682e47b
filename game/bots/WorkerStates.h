#pragma once
// The worker's cycle: rest while no tank has room, walk to the dive point and jump, catch up to a
// full bag, then deliver one creature per interaction and go back to rest.
#include "engine/core/Ref.h"
#include "game/bots/BaseState.h"

class FishR;
class FishTankR;
class WorkerBotR;

// Walks to its rest point and turns to its facing; dives as soon as a working tank has room.
class WorkerIdleStateR : public BaseState<WorkerBotR> {
 public:
  void Enter() override;
  void HandleLogic() override;
  void FrameUpdate() override;
};

// Walks to the manager's dive point and jumps once it is there.
class DiveStateR : public BaseState<WorkerBotR> {
 public:
  void Enter() override;
  void HandleLogic() override;
  void FrameUpdate() override;

 private:
  bool warned_ = false;
};

// Chases the creature it picked, catches it within range, and picks the next until the bag is full.
class CatchFishStateR : public BaseState<WorkerBotR> {
 public:
  void HandleLogic() override;
  FishR* CatchingFish() const { return catchingFish.Get(); }

  engine::Ref<FishR> catchingFish;
};

// Takes the bag's creatures to tanks of their kinds, one per interaction.
class PopFishStateR : public BaseState<WorkerBotR> {
 public:
  void HandleLogic() override;
  void FrameUpdate() override;
  FishTankR* TargetFishTank() const { return targetFishTank.Get(); }

  engine::Ref<FishTankR> targetFishTank;

 private:
  void SearchTank();
};
