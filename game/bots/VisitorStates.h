#pragma once
// The visitor's states: in the queue, viewing the tanks, walking home.
#include "game/bots/BaseState.h"

class VisitorBotR;

// Joins its hall's queue; the hall lets it in (StartVisit).
class VisitorQueingStateR : public BaseState<VisitorBotR> {
 public:
  void Enter() override;
};

// The first viewing position, then maxTimeWatch watches at random viewing points, each ending
// in a money drop.
class VisitorViewingStateR : public BaseState<VisitorBotR> {
 public:
  void Enter() override;
  void HandleLogic() override;
  void FrameUpdate() override;

  void VisitNewPoint();
  void WatchVisitPoint();

  bool isReachFirstPoint = false;
  bool isReachNewVisitPoint = false;
  float lastTimeWatch = 0;
  float timeDelayChangeWatchPoint = 4;
  int maxTimeWatch = 0;
  int timeWatch = 0;

 private:
  void CheckChangePoint();
  void GoHome();
};

// To the hall's way home, then back to the pool.
class VisitorGoHomeStateR : public BaseState<VisitorBotR> {
 public:
  void Enter() override;
  void FrameUpdate() override;
};
