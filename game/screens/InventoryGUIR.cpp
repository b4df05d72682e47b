#include "game/screens/InventoryGUIR.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(InventoryGUIR);

void InventoryGUIR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "getMoneyBar", getMoneyBar);
  engine::Field(v, "getMoneyPosition", getMoneyPosition);
}

void InventoryGUIR::SetUp() {
  Singleton::SetUp();
  pause_ = engine::Application::Of(world()).onPauseChanged.Listen([this](bool paused) {
    if (paused) SettleAll();
  });
}

void InventoryGUIR::Earn(int money, std::function<void()> onCredited) {
  if (InventoryGUIR* inventory = Ins()) return inventory->EarnMoney(money, std::move(onCredited));
  if (money <= 0) return;
  DataManagerR::EarnMoney(money);
  if (onCredited) onCredited();
}

void InventoryGUIR::Settle(Credit& credit) {
  if (credit.settled) return;
  credit.settled = true;
  const std::function<void()> done = std::move(credit.onCredited);
  DataManagerR::EarnMoney(credit.amount);
  if (done) done();
}

void InventoryGUIR::EarnMoney(int money, std::function<void()> onCredited) {
  if (money <= 0) {
    if (money < 0) engine::Log::Warning("[InventoryGUIR] " + gameObject()->Path() + ": refused to earn " + std::to_string(money));
    return;
  }
  auto credit = std::make_shared<Credit>();
  credit->amount = money;
  credit->onCredited = std::move(onCredited);
  if (!getMoneyBar) {
    engine::Log::Warning("[InventoryGUIR] " + gameObject()->Path() + ": no getMoneyBar; the money is credited at once");
    return Settle(*credit);
  }
  // The token lives in the flight's last callback only: when the bar's tweens end without it
  // (killed, or their widget destroyed), the token goes with them and the credit is paid here.
  auto token = std::make_shared<int>(0);
  credit->flight = token;
  pending_.push_back(credit);
  const engine::Vector3 from = getMoneyPosition ? getMoneyPosition->Position() : getMoneyBar->transform()->Position();
  getMoneyBar->Get(std::min(money, MaxFlyingCoins), from, {}, [credit, token] { Settle(*credit); });
  SettleLostFlights();
}

int InventoryGUIR::PendingMoney() const {
  int sum = 0;
  for (const auto& c : pending_)
    if (!c->settled) sum += c->amount;
  return sum;
}

size_t InventoryGUIR::PendingFlights() const {
  return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), [](const auto& c) { return !c->settled; }));
}

void InventoryGUIR::SettleLostFlights() {
  // Settling raises the coin events, whose listeners may earn again: walk a copy.
  const auto round = pending_;
  for (const auto& c : round)
    if (!c->settled && c->flight.expired()) Settle(*c);
  std::erase_if(pending_, [](const auto& c) { return c->settled; });
}

void InventoryGUIR::SettleAll() {
  const auto round = pending_;
  for (const auto& c : round) Settle(*c);
  std::erase_if(pending_, [](const auto& c) { return c->settled; });
}

void InventoryGUIR::LateUpdate() { SettleLostFlights(); }

void InventoryGUIR::OnDestroy() {
  // A scene change or the end of the game takes the coins in flight with it; their money stays.
  if (const int flying = PendingMoney(); flying > 0)
    engine::Log::Info("[InventoryGUIR] " + std::to_string(flying) + " coins still in flight are credited as the screen goes");
  SettleAll();
  pause_.Reset();
  Singleton::OnDestroy();
}
