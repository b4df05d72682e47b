#pragma once
// MoneyContainerR: a money pile — a saved amount waiting for the player and a stack of money
// items; stepping on it pays the whole amount in one flight and hands every item to the player.
// The amount stays saved until the flight credits it, so a crash mid-flight loses nothing.
#include <string>

#include "engine/core/Event.h"
#include "game/facilities/DynamicPositionProductContainerR.h"

class MoneyContainerR : public DynamicPositionProductContainerR {
 public:
  static inline const std::string MONEY_RECEIVE_KEY = "MoneyContainerReceive";

  // The saved amount waiting in the pile (0 for a pile without an identifier).
  int MoneyReceived();
  void SetMoneyReceived(int money);
  // What stepping on the pile would pay now: the saved amount less what is already on its way.
  int MoneyToPay() { return MoneyReceived() - inFlight_; }
  // Adds to the waiting amount, saved at once.
  void AddMoney(int money);

  // The saved items, then the first defaultMoney items once in the pile's life, with
  // defaultMoneyValue each behind them in the waiting amount.
  void Load() override;
  // Pays the waiting amount through the coin bar's flight and hands every item to the player.
  void OnPlayerEnter(PlayerR* player) override;

  void VisitFields(engine::FieldVisitor& v) override;

  int defaultMoney = 0;
  int defaultMoneyValue = 0;  // what each of the first items pays; the items themselves carry none
  // Raised when the player collects a pile of at least MoneyStackToBonus items.
  static inline engine::Event<> OnCollectMoney;

 private:
  std::string Key(const std::string& prefix);

  int inFlight_ = 0;  // paid out but not yet credited, still inside the saved amount
};
