/*
 * Drives a buyer through one visit as a chain of states that share data only through the owner:
 * its orders, target tank and target counter. Buying and queuing move on by themselves from
 * HandleLogic, retrying at each logic step while a tank or counter is lacking. Paying has no exit
 * of its own and ends when BuyerBotR::GoHome is called. Going home frees the buyer's place with
 * the manager first and recycles the buyer at the end of the walk.
 */
#include "game/bots/BuyerStates.h"

#include "engine/core/Log.h"
#include "foundation/common/NavAreaExtension.h"
#include "game/bots/BuyerBotR.h"
#include "game/bots/CustomerManagerR.h"
#include "game/bots/StateMachine.h"
#include "game/facilities/FishTankR.h"
#include "game/sealife/FishR.h"

// --- buying ---

void BuyingStateR::Enter() {
  BaseState::Enter();
  currentOrderIndex = 0;
  owner->SetTargetTank(nullptr);
  GetNewTarget();
}

// Each early return leaves the target tank as it was. After Enter that is null, so HandleLogic
// calls this again at the next step until a tank turns up.
void BuyingStateR::GetNewTarget() {
  CustomerManagerR* manager = owner->Manager();
  auto& orders = owner->Orders();
  if (!manager || currentOrderIndex < 0 || currentOrderIndex >= static_cast<int>(orders.size())) return;
  const MarinerRequirementR& order = orders[static_cast<size_t>(currentOrderIndex)];
  if (!order.Product) return;
  FishTankR* tank = manager->GetTank(order.Product->ID);
  if (!tank) return;
  owner->SetTargetTank(tank);
  // A random whole angle spreads buyers round the tank: 90 asks for a point a quarter turn round
  // the ring of radius 6. It is drawn once per target, since a set target ends the retries.
  const float degrees = static_cast<float>(owner->world().random.Range(0, 360));
  owner->SetDestination(KeloExtension::NavAreaExtension::GetReachablePointAround(tank->transform(), TankRingRadius, degrees));
}

void BuyingStateR::HandleLogic() {
  BaseState::HandleLogic();
  FishTankR* tank = owner->TargetTank();
  if (!tank) {
    GetNewTarget();
    return;
  }
  // The buyer stays in this state while the tank has nothing to give, and asks again at each step.
  if (!owner->CanInteraction() || !tank->CanPopFish()) return;
  // One creature ends the buying; an order from CustomerManagerR asks for exactly 1. A null result
  // changes nothing, and the next step tries again.
  if (FishR* fish = tank->PopFish()) {
    owner->GetFish(fish);
    stateMachine->ChangeState<QueingStateR>();
  }
}

void BuyingStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  if (FishTankR* tank = owner->TargetTank(); tank && owner->IsReachedTarget()) owner->LookTo(tank->transform());
}

void BuyingStateR::CollectOrder() {
  auto& orders = owner->Orders();
  if (currentOrderIndex < 0 || currentOrderIndex >= static_cast<int>(orders.size())) return;
  MarinerRequirementR& order = orders[static_cast<size_t>(currentOrderIndex)];
  ++order.CurrentQuantity;
  if (order.CurrentQuantity >= order.TotalQuantity) CompleteCurrentOrder();
}

void BuyingStateR::CompleteCurrentOrder() {
  ++currentOrderIndex;
  if (currentOrderIndex >= static_cast<int>(owner->Orders().size()))
    stateMachine->ChangeState<QueingStateR>();
  else
    GetNewTarget();
}

void BuyingStateR::CheckRequirements() {
  auto& orders = owner->Orders();
  currentOrderIndex = 0;
  while (currentOrderIndex < static_cast<int>(orders.size()) &&
         orders[static_cast<size_t>(currentOrderIndex)].CurrentQuantity >= orders[static_cast<size_t>(currentOrderIndex)].TotalQuantity)
    ++currentOrderIndex;
}

// --- queuing ---

void QueingStateR::Enter() {
  BaseState::Enter();
  CustomerManagerR* manager = owner->Manager();
  owner->SetTargetCashierDesk(manager ? manager->GetNearestCashierDesk() : nullptr);
}

void QueingStateR::HandleLogic() {
  BaseState::HandleLogic();
  ICashierDesk* desk = owner->TargetCashierDesk();
  if (!desk) {
    // The counter may come later (or come back); until then the buyer waits here.
    if (CustomerManagerR* manager = owner->Manager()) owner->SetTargetCashierDesk(manager->GetNearestCashierDesk());
    return;
  }
  // Only with room in the queue does the buyer walk to a slot and join; a full queue keeps it
  // waiting where it stands.
  if (!desk->CanQueue()) {
    // Its own position as destination stops a buyer that was already walking to a slot when the
    // queue filled up.
    owner->SetDestination(owner->transform()->Position());
    return;
  }
  // The slot is asked for again at each step, so a buyer still on its way follows when the desk
  // answers with another one.
  if (engine::Transform* slot = desk->GetQueueSlot()) owner->SetDestination(slot->Position());
  if (owner->IsReachedTarget() && desk->CanQueue()) {
    desk->Queue(owner);
    stateMachine->ChangeState<PayingStateR>();
  }
}

// --- paying ---

void PayingStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  if (ICashierDesk* desk = owner->TargetCashierDesk())
    if (engine::Transform* t = desk->DeskTransform()) owner->LookTo(t);
}

// --- going home ---

void GoHomeStateR::Enter() {
  BaseState::Enter();
  // Raised before the walk, not after it: CustomerManagerR answers by dropping the buyer from its
  // list, so a new buyer may spawn while this one is still leaving.
  owner->OnGoHome.Invoke(owner);
  CustomerManagerR* manager = owner->Manager();
  engine::Transform* home = manager ? manager->GetNearestCustomerHomePosition(owner->transform()) : nullptr;
  if (!home)
    engine::Log::Warning("[BuyerBotR] '" + owner->gameObject()->Path() + "' has no exit to walk to; it leaves where it stands");
  // Without an exit the destination is the buyer's own position, so there is no walk and
  // FrameUpdate can recycle it on the spot.
  owner->SetDestination(home ? home->Position() : owner->transform()->Position());
}

void GoHomeStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  if (owner->CanInteraction()) owner->Recyle();
}
