#pragma once
// ExhibitionTankManagerR: the exhibition hall: while one of its tanks holds a creature it spawns
// visitors, lines them up, lets a few in at a time to watch the tanks and forgets them as they leave.
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/common/Caller.h"

class FishTankR;
class VisitorBotR;

class ExhibitionTankManagerR : public engine::Component {
 public:
  engine::Transform* FirstVisitPosition() const { return firstVisitPosition.Get(); }
  engine::Transform* GoHomePosition() const { return goHomePosition.Get(); }

  // Some tank of the hall holds a creature.
  bool HasLengendFish() const;
  // Lets the head of the queue in once it stands at its slot and there is room inside.
  void CheckQueue();
  // A new visitor while some tank holds creatures, the queue has room and `caller` fires.
  void CheckSpawn();
  VisitorBotR* SpawnCustomer();
  // To the slot after the last queued visitor, then into the queue.
  void Queue(VisitorBotR* customer);
  // Every queued visitor to the slot of its place in the queue.
  void NextQueue();
  void OnCustomerGoHome(VisitorBotR* customer);
  // A random viewing point that no visitor inside holds (any one when all are held); null when
  // the hall has none.
  engine::Transform* GetRandomWatchPoint();

  const std::vector<engine::Ref<FishTankR>>& Tanks() const { return tanks; }
  size_t QueueLength() const { return queuingCustomers.size(); }
  VisitorBotR* QueuedAt(size_t i) const;
  size_t ViewingCount() const { return visitingBots.size(); }
  bool IsViewing(const VisitorBotR* customer) const;

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<engine::Transform>> queuePositions;
  std::vector<engine::Ref<engine::Transform>> visitPositions;
  engine::Ref<engine::Transform> firstVisitPosition;
  int maxViewingCustomer = 3;
  KeloExtension::RandomDelayCaller caller;
  KeloExtension::RandomDelayCaller queueCaller;
  engine::Ref<engine::Transform> spawnPosition, goHomePosition;
  engine::Ref<VisitorBotR> visitorTemplate;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The tanks among the children; when there are none, the map's tanks as the tank manager
  // knows them, or every tank of the scene without one (the hall and the tanks may come from
  // different files).
  void CollectTanks();
  // Queue slots, a way home, viewing points and a visitor template; logged once when missing.
  bool CanSpawn();
  void Prune();

  std::vector<engine::Ref<FishTankR>> tanks;
  std::deque<engine::Ref<VisitorBotR>> queuingCustomers;
  std::vector<engine::Ref<VisitorBotR>> visitingBots;
  std::unordered_map<const VisitorBotR*, engine::Subscription> goHomeSubscriptions_;
  bool tanksCollected_ = false;
  bool warnedCannotSpawn_ = false;
};
