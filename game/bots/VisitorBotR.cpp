/*
 * Sets up a spawned visitor and drops the money it leaves. Resetstate stores the hall before it
 * switches state, because the queueing state's Enter asks for the hall at once. StartVisit then
 * begins the viewing state, which calls SpawnMoney after each watch.
 */
#include "game/bots/VisitorBotR.h"

#include "engine/core/Registry.h"
#include "foundation/common/PoolObjects.h"
#include "game/bots/VisitorStates.h"
#include "game/facilities/ExhibitionTankManagerR.h"
#include "game/facilities/MoneyProductR.h"

ENGINE_COMPONENT(VisitorBotR);

void VisitorBotR::VisitFields(engine::FieldVisitor& v) {
  CustomerBotR::VisitFields(v);
  engine::Field(v, "moneyTemplate", moneyTemplate);
}

ExhibitionTankManagerR* VisitorBotR::Manager() const { return manager_.Get(); }

void VisitorBotR::Init() {
  CustomerBotR::Init();
  NewStateMachine();
}

void VisitorBotR::Resetstate(ExhibitionTankManagerR* manager) {
  manager_ = manager;
  // Cleared so that the viewing state does not turn towards a point left from an earlier visit.
  visitingPoint_ = nullptr;
  ResetStates();
  if (engine::GameObject* tank = FindShoppingTank()) tank->SetActive(false);
  ChangeState<VisitorQueingStateR>();
}

void VisitorBotR::StartVisit() { ChangeState<VisitorViewingStateR>(); }

MoneyProductR* VisitorBotR::SpawnMoney() {
  KeloExtension::PoolObjects* pool = KeloExtension::PoolObjects::Ins();
  if (!moneyTemplate || !pool) {
    engine::Log::Warning("[VisitorBotR] '" + gameObject()->Path() + "': no " + (pool ? "moneyTemplate" : "object pool") +
                         "; no money is dropped");
    // The viewing state ignores the result, so a visit goes on without its money.
    return nullptr;
  }
  const engine::Vector3 at = transform()->Position();
  MoneyProductR* money = pool->Spawn(moneyTemplate.Get(), at);
  if (!money) return nullptr;
  money->Init(at, engine::Vector3(0, world().random.Range(0.0f, 360.0f), 0));
  money->SetValue(MoneyValue);
  return money;
}
