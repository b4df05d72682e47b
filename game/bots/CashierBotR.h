#pragma once
// CashierBotR: a bought cashier: walks to its counter's cashier slot, stands there facing the
// counter and marks the counter as staffed, so that queued buyers pay without the player.
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotR.h"
#include "game/bots/CustomerAnimatorR.h"
#include "game/facilities/CashierDeskR.h"
#include "game/facilities/LockedFeatureR.h"

class CashierBotR : public BotR<CashierBotR> {
 public:
  // From the creation steps to the cashing state (real time).
  static constexpr float StartDelay = 0.5f;

  CashierDeskR* WorkingDesk() const { return WorkingDesk_.Get(); }
  CustomerAnimatorR* Animator() const { return animator_.Get(); }
  LockedFeatureR* Locked() const { return locked_.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<CashierDeskR> WorkingDesk_;

 protected:
  void GetNeccessaryComponents() override;
  void Init() override;
  void OnStartMove() override;
  void OnStopMove() override;

 private:
  engine::Ref<CustomerAnimatorR> animator_;
  engine::Ref<LockedFeatureR> locked_;
  engine::Tween startCall_;
};
