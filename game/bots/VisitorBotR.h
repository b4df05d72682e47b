#pragma once
// VisitorBotR: a visitor of the exhibition hall: it queues, is let in, watches the tanks from 3
// to 5 viewing points leaving money after each watch, then walks home and back to the pool.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/CustomerBotR.h"

class ExhibitionTankManagerR;
class MoneyProductR;

class VisitorBotR : public CustomerBotR<VisitorBotR> {
 public:
  static constexpr int MoneyValue = 100;

  // Right after its hall spawned it: remembers the hall, a new model, the carried tank hidden,
  // then into the queue.
  void Resetstate(ExhibitionTankManagerR* manager);
  // Let in by the hall at the head of its queue.
  void StartVisit();
  // A money item worth MoneyValue at the visitor's feet.
  MoneyProductR* SpawnMoney();

  ExhibitionTankManagerR* Manager() const;
  engine::Transform* VisitingPoint() const { return visitingPoint_.Get(); }
  void SetVisitingPoint(engine::Transform* point) { visitingPoint_ = point; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<MoneyProductR> moneyTemplate;
  // Raised as the visitor starts for home.
  engine::Event<VisitorBotR*> OnGoHome;

 protected:
  void Init() override;

 private:
  engine::Ref<ExhibitionTankManagerR> manager_;
  engine::Ref<engine::Transform> visitingPoint_;
};
