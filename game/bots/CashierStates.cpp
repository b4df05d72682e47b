#include "game/bots/CashierStates.h"

#include "game/bots/CashierBotR.h"

void CashingStateR::HandleLogic() {
  BaseState::HandleLogic();
  CashierDeskR* desk = owner->WorkingDesk();
  if (!desk) return;
  if (engine::Transform* slot = desk->CashierSlot()) owner->SetDestination(slot->Position());
  // Staffed from the first step, even while the cashier is still on its way.
  desk->TurnOnCashier();
}

void CashingStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  CashierDeskR* desk = owner->WorkingDesk();
  engine::Transform* slot = desk ? desk->CashierSlot() : nullptr;
  if (slot && owner->IsReachedTarget()) owner->Rotate(slot->Rotation());
}
