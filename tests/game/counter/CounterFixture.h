#pragma once
// A shop in miniature for the counter: the buyers' manager over one well-stocked tank, a counter
// with its queue slots, till zone and money pile, and a player to step into the till zone.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/bots/BuyerStates.h"
#include "game/facilities/CashierDeskR.h"
#include "game/facilities/MoneyContainerR.h"
#include "tests/game/customers/CustomerFixture.h"

namespace countertest {

using customertest::CustomerFixture;
using engine::Vector3;

class CounterFixture : public CustomerFixture {
 protected:
  // The till zone is at (0, 0, -14); the queue runs along -x from (0, 0, -8).
  static inline const Vector3 kTill{0, 0, -14};
  static inline const Vector3 kAway{0, 0, 20};

  void Shop(int slots = 6, int fish = 20) {
    DataManagerR::SetLevel(6);  // a cap of ten buyers
    clown->Price = 30;
    tank = Tank("tank");
    tank->transform()->SetPosition({8, 0, 0});
    desk = Make<CashierDeskR>("Counter");
    desk->transform()->SetPosition({0, 0, -10});
    for (int i = 0; i < slots; ++i) desk->queuePositions.emplace_back(Point("Queue Slot", {-2.0f * i, 0, -8}));
    engine::GameObject* till = Child("Till", nullptr);
    till->transform()->SetPosition(kTill);
    auto* box = till->AddComponent<engine::BoxCollider>();
    box->size = {2, 4, 2};
    box->isTrigger = true;
    desk->trigger = till->AddComponent<PlayerTrigger>();
    desk->cashierSlot = Point("Cashier Slot", {0, 0, -12}, engine::math::Euler(0, 180, 0));
    pile = Make<MoneyContainerR>("counter pile");
    pile->transform()->SetPosition({4, 0, -12});
    pile->rowCount = 2;
    pile->colCount = 2;
    pile->productTemplate = MoneyTemplate();
    desk->moneyContainer = pile;

    manager = world.CreateGameObject("Shop")->AddComponent<CustomerManagerR>();
    manager->startLevel = 1;
    manager->caller.SetNextTime(1e9f);  // the tests spawn by hand
    manager->buyerTemplate = BotTemplate<BuyerBotR>("Buyer", ModelTemplate());
    manager->customerSpawnPositions = {Point("Spawn", {-10, 0, 0})};
    manager->customerHomePositions = {Point("Exit", {-12, 0, -10})};
    manager->cashierDesk = desk->gameObject();
    CustomerTankData d;
    d.Tank = tank;
    d.Weights = {1};
    manager->fishTankDatas = {d};
    Build();
    // A player that stays where it is put: no mover, so nothing walks or drops it.
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->transform()->SetPosition(kAway);
    g->AddComponent<engine::CharacterBody>();
    player = g->AddComponent<PlayerR>();
    Frames(1);
    tank->BonusFish(fish);
    Seconds(FishTankR::PushJumpTime + 0.2f);
  }

  // `n` buyers spawned one after another, each waiting at the counter before the next comes.
  std::vector<BuyerBotR*> QueueBuyers(int n) {
    std::vector<BuyerBotR*> out;
    for (int i = 0; i < n; ++i) {
      BuyerBotR* b = manager->TrySpawnCustomer();
      EXPECT_NE(b, nullptr);
      if (!b) break;
      out.push_back(b);
      const int want = desk->QueuedCount() + 1;
      EXPECT_TRUE(RunUntil([&] { return desk->QueuedCount() == want; }, 30)) << "buyer " << i;
    }
    return out;
  }

  void PlayerAt(Vector3 at) {
    player->transform()->SetPosition(at);
    Frames(2);
  }
  int Waiting() { return prefs->GetInt(MoneyContainerR::MONEY_RECEIVE_KEY + "counter pile", 0); }
  int PriceOfKind() { return tank->MarinerData()->Price; }

  CashierDeskR* desk = nullptr;
  MoneyContainerR* pile = nullptr;
  CustomerManagerR* manager = nullptr;
  PlayerR* player = nullptr;
};

}  // namespace countertest
