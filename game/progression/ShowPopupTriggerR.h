#pragma once
// ShowPopupTriggerR: a player who keeps pushing creatures into a full tank is shown the tank
// model shop, where roomier models are sold — from level 8, spaced out and only a few times a run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/common/Caller.h"

class FishTankR;
class MarinerDataR;

class ShowPopupTriggerR : public engine::Component {
 public:
  void OnTryPushWhenFull(FishTankR* tank);
  void OnCloseLevelUp(MarinerDataR* data);

  static constexpr int kLevelAbove = 7;       // the hint starts above this level
  static constexpr float kShowDelay = 1.5f;  // seconds after the attempt

  int NumShowUpgradeTank() const { return numShowUpgradeTank_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  KeloExtension::DelayCaller showUpgradeTankCaller_;
  int numShowUpgradeTank_ = 0;  // offers made this run; not saved
  engine::SubscriptionSet subs_;
};
