/*
 * Keeps a line of buyers and turns it into money. A buyer asks CanQueue and GetQueueSlot for a
 * place and joins through Queue; Update then serves the whole line in one frame as soon as CanCash
 * allows. The saved first-cash flag holds back the first sale until enough buyers wait, and Cash
 * clears it.
 */
#include "game/facilities/CashierDeskR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerR.h"
#include "engine/core/Registry.h"
#include "foundation/audio/AudioManager.h"
#include "game/facilities/ShoppingTankR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(CashierDeskR);

void CashierDeskR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "queuePositions", queuePositions);
  engine::Field(v, "moneyContainer", moneyContainer);
  engine::Field(v, "cashAudio", cashAudio);
  engine::Field(v, "trigger", trigger);
  engine::Field(v, "cashParticle", cashParticle);
  engine::Field(v, "cashierSlot", cashierSlot);
  engine::Field(v, "cashTutorial", cashTutorial);
}

bool CashierDeskR::IsFirstCash() { return SaveStoreExtension::GetBool(FIRST_CASH_KEY, true); }
void CashierDeskR::SetIsFirstCash(bool value) { SaveStoreExtension::SetBool(FIRST_CASH_KEY, value); }

int CashierDeskR::FirstCashCustomerNum() const {
  // A queue shorter than five could never reach five: the first sale waits for a full queue then.
  return std::max(1, std::min(FIRST_CASH_CUSTOMER_NUM, QueueCount()));
}

bool CashierDeskR::CanCash() {
  DropGoneCustomers();
  // Holds back the first sale even when a cashier or the player is at the till.
  if (IsFirstCash() && QueuedCount() < FirstCashCustomerNum()) return false;
  if (hasCashier) return true;
  PlayerTrigger* till = trigger.Get();
  return till && till->StayingPlayer();
}

bool CashierDeskR::CanQueue() {
  DropGoneCustomers();
  return QueuedCount() < QueueCount();
}

engine::Transform* CashierDeskR::GetQueueSlot() {
  DropGoneCustomers();
  // The number already queued is the index of the next free slot. Nothing is reserved here: two
  // buyers asking before either calls Queue get the same slot.
  const int at = QueuedCount();
  if (at >= QueueCount()) return nullptr;
  engine::Transform* slot = queuePositions[at].Get();
  if (!slot) engine::Log::Warning("[CashierDeskR] '" + gameObject()->Path() + "': queuePositions[" + std::to_string(at) + "] is missing");
  return slot;
}

void CashierDeskR::Queue(BuyerBotR* customer) {
  if (!customer) return;
  // A buyer already in line is ignored, so it takes one slot and pays once.
  for (const auto& q : queingCustomers)
    if (q.Get() == customer) return;
  queingCustomers.emplace_back(customer);
  if (IsFirstCash() && QueuedCount() >= FirstCashCustomerNum()) {
    if (TutorialR* t = cashTutorial.Get()) t->CheckToShow();
    OnFirstCashQueueFull.Invoke(this);
  }
}

int CashierDeskR::TotalValue(const BuyerBotR* customer) {
  const ShoppingTankR* tank = customer ? customer->ShoppingTank() : nullptr;
  return tank ? tank->GetTotalValue() : 0;
}

void CashierDeskR::Cash(BuyerBotR* customer) {
  if (!customer) return;
  SetIsFirstCash(false);
  if (cashAudio)
    if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(cashAudio.Shared());
  const int money = TotalValue(customer);
  if (MoneyContainerR* pile = moneyContainer.Get()) {
    pile->AddMoney(money);
    for (int i = 0; i < MoneyItemsPerBuyer; ++i) pile->GenerateObject(customer->CashPosition() ? customer->CashPosition() : customer->transform());
  } else {
    engine::Log::Warning("[CashierDeskR] '" + gameObject()->Path() + "' has no moneyContainer; a payment of " + std::to_string(money) + " is lost");
  }
  if (engine::ParticleSystem* p = cashParticle.Get()) p->Play();
  if (TutorialR* t = cashTutorial.Get()) t->Complete();
  OnCash.Invoke(money);
  // Sent home last, after its tank and cash position have been read for the payment.
  customer->GoHome();
}

void CashierDeskR::Update() {
  if (queingCustomers.empty() || !CanCash()) return;
  // CanCash is not asked again between buyers. It may also have just emptied the line by dropping
  // gone ones, which this condition covers.
  while (!queingCustomers.empty()) {
    BuyerBotR* b = queingCustomers.front().Get();
    // Popped before Cash, so OnCash listeners see the line without the buyer being served.
    queingCustomers.pop_front();
    Cash(b);
  }
}

void CashierDeskR::DropGoneCustomers() {
  // A buyer destroyed or sent back to its pool behind the counter's back leaves the queue.
  std::erase_if(queingCustomers, [](const engine::Ref<BuyerBotR>& b) { return !b.Get() || b->IsInPool(); });
}
