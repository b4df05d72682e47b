#pragma once
// CustomerManagerR: the buyers of one shop: spawns them now and then with an order for a creature
// of a weighted random unlocked tank, up to a cap that grows with the player's level.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/common/Caller.h"
#include "game/bots/ICashierDesk.h"
#include "game/facilities/CustomerTankData.h"

class BuyerBotR;
class FishTankR;

class CustomerManagerR : public engine::Component {
 public:
  static constexpr int MaxCustomerCap = 10;
  static constexpr int CustomersOverLevel = 4;

  // The tank of the first entry that holds that kind; null when none does.
  FishTankR* GetTank(const std::string& kindID) const;
  // The exit nearest to `from` (the first on a tie); null without exits.
  engine::Transform* GetNearestCustomerHomePosition(const engine::Transform* from) const;
  // The counter on the cashierDesk object; null while there is none.
  ICashierDesk* GetNearestCashierDesk() const;
  static int GetMaxCustomerByLevel(int level);
  void OnCustomerRecyle(BuyerBotR* buyer);
  // The cap from the level and the counter's queue positions.
  void OnLevelUp();
  // One spawn attempt (what each `caller` firing does); the buyer, or null.
  BuyerBotR* TrySpawnCustomer();
  // The entry picked by weight among the unlocked tanks at `level`; null when none may be picked.
  const CustomerTankData* PickTank(int level);

  const std::vector<engine::Ref<BuyerBotR>>& SpawnedCustomers() const { return spawnedCustomers; }

  void VisitFields(engine::FieldVisitor& v) override;

  int maxCustomer = 0;
  int startLevel = 1;
  engine::Ref<BuyerBotR> buyerTemplate;
  std::vector<engine::Ref<engine::Transform>> customerSpawnPositions;
  std::vector<CustomerTankData> fishTankDatas;
  std::vector<engine::Ref<engine::Transform>> customerHomePositions;
  // The object of the shop counter (a component on it answers as the counter).
  engine::Ref<engine::GameObject> cashierDesk;
  KeloExtension::RandomDelayCaller caller;

 protected:
  void Start() override;
  void Update() override;

 private:
  void WarnOnce(const std::string& what);

  std::vector<engine::Ref<BuyerBotR>> spawnedCustomers;
  std::unordered_map<const BuyerBotR*, engine::Subscription> goHomeSubscriptions_;
  engine::Subscription levelUp_;
  std::vector<std::string> warned_;
};
