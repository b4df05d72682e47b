/*
 * Keeps the shop supplied with buyers. When the throttle in Update allows it, TrySpawnCustomer
 * checks level, head count and setup, draws an unlocked tank by weight and sends out a pooled
 * buyer with an order for one item of that tank's product. spawnedCustomers is the head count: a
 * buyer joins it on spawning and leaves it on starting for home, which frees its place before it
 * is back in the pool. OnLevelUp sets the limit for that count.
 */
#include "game/bots/CustomerManagerR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/common/WeightRandomer.h"
#include "game/bots/BuyerBotR.h"
#include "game/facilities/FishTankR.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(CustomerManagerR);

void CustomerManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "startLevel", startLevel);
  engine::Field(v, "buyerTemplate", buyerTemplate);
  engine::Field(v, "customerSpawnPositions", customerSpawnPositions);
  engine::Field(v, "fishTankDatas", fishTankDatas);
  engine::Field(v, "customerHomePositions", customerHomePositions);
  engine::Field(v, "cashierDesk", cashierDesk);
  engine::Field(v, "caller", caller);
}

void CustomerManagerR::Start() {
  levelUp_ = DataManagerR::OnLevelUp.Listen([this] { OnLevelUp(); });
  // Sets the first limit without waiting for a level-up.
  OnLevelUp();
}

void CustomerManagerR::WarnOnce(const std::string& what) {
  // Spawning is retried again and again, so each distinct text is logged once per manager.
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  engine::Log::Warning("[CustomerManagerR] '" + gameObject()->Path() + "' " + what);
}

int CustomerManagerR::GetMaxCustomerByLevel(int level) {
  // For a huge level the saturating sum stops at the integer limit instead of overflowing.
  return std::min(engine::SaturatingAdd(level, CustomersOverLevel), MaxCustomerCap);
}

void CustomerManagerR::OnLevelUp() {
  // Worked out only here, so a counter that gains slots counts from the next level-up on. A level
  // limit of 6 with 4 queue slots gives 4.
  maxCustomer = GetMaxCustomerByLevel(DataManagerR::Level());
  if (ICashierDesk* desk = GetNearestCashierDesk())
    maxCustomer = std::min(maxCustomer, desk->QueueSlotCount());
  else
    WarnOnce("has no cashier desk yet: its buyers wait for one in the queue state");
}

ICashierDesk* CustomerManagerR::GetNearestCashierDesk() const {
  engine::GameObject* g = cashierDesk.Get();
  if (!g) return nullptr;
  // The interface is found by casting each component; the first match on this one object is taken
  // and no distance is measured.
  for (engine::Component* c : g->GetComponents<engine::Component>())
    if (auto* desk = dynamic_cast<ICashierDesk*>(c)) return desk;
  return nullptr;
}

FishTankR* CustomerManagerR::GetTank(const std::string& kindID) const {
  // The first match in list order wins, whether its tank is unlocked or not.
  for (const CustomerTankData& d : fishTankDatas)
    if (FishTankR* tank = d.Tank.Get(); tank && tank->MarinerData() && tank->MarinerData()->HasSameID(kindID)) return tank;
  return nullptr;
}

engine::Transform* CustomerManagerR::GetNearestCustomerHomePosition(const engine::Transform* from) const {
  engine::Transform* best = nullptr;
  float bestDistance = 0;
  const engine::Vector3 at = from ? from->Position() : transform()->Position();
  for (const auto& h : customerHomePositions) {
    engine::Transform* home = h.Get();
    if (!home) continue;
    const engine::Vector3 d = home->Position() - at;
    // Squared distances sort the same way as real ones and need no root; on a tie the earlier home
    // stays.
    const float distance = glm::dot(d, d);
    if (!best || distance < bestDistance) {
      best = home;
      bestDistance = distance;
    }
  }
  return best;
}

void CustomerManagerR::OnCustomerRecyle(BuyerBotR* buyer) {
  std::erase_if(spawnedCustomers, [buyer](const engine::Ref<BuyerBotR>& b) { return !b || b.Get() == buyer; });
}

const CustomerTankData* CustomerManagerR::PickTank(int level) {
  KeloExtension::WeightRandomer<const CustomerTankData*> randomer;
  for (size_t i = 0; i < fishTankDatas.size(); ++i) {
    const CustomerTankData& d = fishTankDatas[i];
    FishTankR* tank = d.Tank.Get();
    if (!tank || !tank->IsUnlocked()) continue;
    if (d.Weights.empty()) {
      WarnOnce("fishTankDatas[" + std::to_string(i) + "] has no Weights: buyers skip it");
      continue;
    }
    // The item points into fishTankDatas, so a pick holds only while that list is unchanged.
    randomer.AddItem(&d, d.WeightAt(level, startLevel));
  }
  if (randomer.items.empty()) return nullptr;
  return randomer.GetRandomItem();
}

void CustomerManagerR::Update() {
  if (caller.Call()) TrySpawnCustomer();
}

BuyerBotR* CustomerManagerR::TrySpawnCustomer() {
  const int level = DataManagerR::Level();
  if (level < startLevel) return nullptr;
  // Catches buyers that were destroyed or pooled without raising OnGoHome, which would otherwise
  // keep holding a place.
  std::erase_if(spawnedCustomers, [](const engine::Ref<BuyerBotR>& b) { return !b || b->IsInPool(); });
  if (static_cast<int>(spawnedCustomers.size()) >= maxCustomer) return nullptr;
  std::vector<engine::Transform*> spawns;
  for (const auto& p : customerSpawnPositions)
    if (p) spawns.push_back(p.Get());
  KeloExtension::PoolObjects* pool = KeloExtension::PoolObjects::Ins();
  if (spawns.empty()) return WarnOnce("has no customerSpawnPositions: no buyers come"), nullptr;
  if (!GetNearestCustomerHomePosition(nullptr)) return WarnOnce("has no customerHomePositions: no buyers come"), nullptr;
  if (!buyerTemplate) return WarnOnce("has no buyerTemplate: no buyers come"), nullptr;
  if (!pool) return WarnOnce("finds no object pool: no buyers come"), nullptr;
  const CustomerTankData* pick = PickTank(level);
  if (!pick) return nullptr;

  engine::Transform* at = spawns[static_cast<size_t>(world().random.Range(0, static_cast<int>(spawns.size())))];
  MarinerRequirementR order;
  order.Product = pick->Tank->fishData.Shared();
  order.TotalQuantity = 1;
  order.CurrentQuantity = 0;

  BuyerBotR* buyer = pool->Spawn(buyerTemplate.Get(), transform());
  if (!buyer) return nullptr;
  buyer->SetManager(this);
  buyer->transform()->SetPosition(at->Position());
  spawnedCustomers.emplace_back(buyer);
  // Order and manager are in place before ResetStates starts the delay that leads to the buying
  // state.
  buyer->SetOrders({order});
  buyer->ResetStates();
  // A pooled buyer keeps its event between visits; this drops the listeners of earlier ones,
  // whoever added them, before the new one is added.
  buyer->OnGoHome.Clear();
  goHomeSubscriptions_[buyer] = buyer->OnGoHome.Listen([this](BuyerBotR* b) { OnCustomerRecyle(b); });
  return buyer;
}
