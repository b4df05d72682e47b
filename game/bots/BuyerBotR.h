#pragma once
// BuyerBotR: a buyer: walks to the tank of its order, takes a creature into the small tank it
// carries, queues at the shop counter, waits until the counter has taken its payment, then walks
// to the nearest exit and back to the pool.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/CustomerBotR.h"
#include "game/bots/ICashierDesk.h"
#include "game/facilities/ShoppingTankR.h"
#include "game/profile/MarinerRequirementR.h"

class CustomerManagerR;
class FishR;
class FishTankR;

class BuyerBotR : public CustomerBotR<BuyerBotR> {
 public:
  // From the reset to the first state.
  static constexpr float StartDelay = 0.5f;

  void SetManager(CustomerManagerR* manager);
  void SetOrders(std::vector<MarinerRequirementR> orders) { orders_ = std::move(orders); }
  CustomerManagerR* Manager() const;
  std::vector<MarinerRequirementR>& Orders() { return orders_; }

  FishTankR* TargetTank() const;
  void SetTargetTank(FishTankR* tank);
  ICashierDesk* TargetCashierDesk() const;
  void SetTargetCashierDesk(ICashierDesk* desk);
  engine::Transform* CashPosition() const { return cashPosition.Get(); }

  // The carried tank of the current model (hidden until it holds a creature), or null.
  ShoppingTankR* ShoppingTank() const { return shoppingTank_.Get(); }
  // The creatures in the carried tank.
  const std::vector<engine::Ref<FishR>>& CarriedFishes() const;

  // Customer reset, the agent on, then BuyingStateR after StartDelay.
  void ResetStates() override;
  // Customer model, then its carried tank, hidden.
  void ResetModel() override;
  // The carrying pose, and the creature goes into the carried tank, shown.
  void GetFish(FishR* fish);
  // To the counter's queue / home (the counter calls GoHome once paid).
  void Queue();
  void GoHome();
  // Back to the pool, the agent off, the carried creatures back to theirs.
  void Recyle() override;
  bool CanCash() { return CanInteraction(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> cashPosition;
  // Raised as the buyer starts for home.
  engine::Event<BuyerBotR*> OnGoHome;

 protected:
  void Init() override;

 private:
  void ClearShoppingTank();

  engine::Ref<CustomerManagerR> manager_;
  std::vector<MarinerRequirementR> orders_;
  engine::Ref<FishTankR> targetTank_;
  engine::Ref<engine::Component> targetDesk_;
  engine::Ref<ShoppingTankR> shoppingTank_;
};
