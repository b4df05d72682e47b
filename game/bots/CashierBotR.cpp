/*
 * Sets up the cashier and turns its movement into run and idle animations; the work itself is done
 * by CashingStateR, entered half a second after Init.
 */
#include "game/bots/CashierBotR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/bots/CashierStates.h"

ENGINE_COMPONENT(CashierBotR);

void CashierBotR::VisitFields(engine::FieldVisitor& v) {
  BotR::VisitFields(v);
  engine::Field(v, "WorkingDesk", WorkingDesk_);
}

void CashierBotR::GetNeccessaryComponents() {
  BotR::GetNeccessaryComponents();
  animator_ = GetComponentInChildren<CustomerAnimatorR>(true);
  locked_ = GetComponent<LockedFeatureR>();
  // Only a warning: CashingStateR reads WorkingDesk at each step and does nothing while it is
  // null.
  if (!WorkingDesk_) engine::Log::Warning("[CashierBotR] '" + gameObject()->Path() + "' has no WorkingDesk; it will serve nobody");
}

void CashierBotR::Init() {
  BotR::Init();
  // The state machine has to exist before the delayed call below changes its state.
  NewStateMachine();
  // Real time, as the design of the cashier asks: a paused or slowed game still starts it.
  startCall_ = engine::Tweens::DelayedCall(StartDelay, [this] { ChangeState<CashingStateR>(); }, /*ignoreTimeScale=*/true)
                   .SetTarget(this)
                   .SetLink(this);
}

void CashierBotR::OnStartMove() {
  if (CustomerAnimatorR* a = Animator()) a->ChangeAnimation(CustomerAnimState::Run);
}

void CashierBotR::OnStopMove() {
  if (CustomerAnimatorR* a = Animator()) a->ChangeAnimation(CustomerAnimState::Idle);
}
