/*
 * Equips a buyer for one visit and switches its states. ResetStates gives it a fresh model through
 * ResetModel, forgets the last tank and counter and schedules the buying state; it must follow the
 * pool spawn, which cancels pending calls. A creature handed to GetFish rides in the model's small
 * tank until ClearShoppingTank empties it, on recycling or before the next model comes.
 */
#include "game/bots/BuyerBotR.h"

#include "engine/core/Registry.h"
#include "game/bots/BuyerStates.h"
#include "game/bots/CustomerManagerR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/ShoppingTankR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(BuyerBotR);

void BuyerBotR::VisitFields(engine::FieldVisitor& v) {
  CustomerBotR::VisitFields(v);
  engine::Field(v, "cashPosition", cashPosition);
}

void BuyerBotR::Init() {
  CustomerBotR::Init();
  NewStateMachine();
}

void BuyerBotR::SetManager(CustomerManagerR* manager) { manager_ = manager; }
CustomerManagerR* BuyerBotR::Manager() const { return manager_.Get(); }
FishTankR* BuyerBotR::TargetTank() const { return targetTank_.Get(); }
void BuyerBotR::SetTargetTank(FishTankR* tank) { targetTank_ = tank; }

ICashierDesk* BuyerBotR::TargetCashierDesk() const { return dynamic_cast<ICashierDesk*>(targetDesk_.Get()); }

// Kept as a Component, the type the Ref holds; a desk that is no Component is stored as null.
// TargetCashierDesk casts back.
void BuyerBotR::SetTargetCashierDesk(ICashierDesk* desk) { targetDesk_ = dynamic_cast<engine::Component*>(desk); }

void BuyerBotR::ResetStates() {
  CustomerBotR::ResetStates();
  if (BotMoverR* m = Mover()) m->Active(true);
  targetTank_ = nullptr;
  targetDesk_ = nullptr;
  // A spawn from the pool cancels this call, so it never reaches a later visit.
  DelayCall(StartDelay, [this] { ChangeState<BuyingStateR>(); });
}

void BuyerBotR::ResetModel() {
  // Must come first: the base call destroys the old model, and with it the tank and animator this
  // clears.
  ClearShoppingTank();
  CustomerBotR::ResetModel();
  // Reset before the early return, so a model without a tank leaves no link to the last one.
  shoppingTank_ = nullptr;
  engine::GameObject* tank = FindShoppingTank();
  if (!tank) return;
  tank->SetActive(false);
  shoppingTank_ = tank->GetComponent<ShoppingTankR>();
  if (!shoppingTank_)
    engine::Log::Warning("[BuyerBotR] '" + tank->Path() + "' has no ShoppingTankR: the buyer cannot carry a creature");
}

const std::vector<engine::Ref<FishR>>& BuyerBotR::CarriedFishes() const {
  // Static, so the returned reference outlives the call.
  static const std::vector<engine::Ref<FishR>> none;
  return shoppingTank_ ? shoppingTank_->fishes : none;
}

void BuyerBotR::GetFish(FishR* fish) {
  if (!fish) return;
  if (CustomerAnimatorR* a = AnimationController()) a->ChangeCarryingState(CarryingState::Fish);
  ShoppingTankR* tank = shoppingTank_.Get();
  if (!tank) {
    engine::Log::Warning("[BuyerBotR] '" + gameObject()->Path() + "' carries no shopping tank; the creature goes back to its pool");
    fish->Recyle();
    return;
  }
  tank->gameObject()->SetActive(true);
  tank->GetFish(fish);
}

void BuyerBotR::Queue() { ChangeState<QueingStateR>(); }

void BuyerBotR::GoHome() { ChangeState<GoHomeStateR>(); }

void BuyerBotR::Recyle() {
  CustomerBotR::Recyle();
  if (BotMoverR* m = Mover()) m->Active(false);
  ClearShoppingTank();
}

void BuyerBotR::ClearShoppingTank() {
  if (ShoppingTankR* tank = shoppingTank_.Get()) {
    tank->Clear();
    tank->gameObject()->SetActive(false);
  }
  // ChangeCarryingState fires the animator's trigger even on repeats, so empty hands are left
  // alone.
  if (CustomerAnimatorR* a = AnimationController(); a && a->CurrentCarry() != CarryingState::None)
    a->ChangeCarryingState(CarryingState::None);
}
