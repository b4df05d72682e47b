#pragma once
// StaticMarinerSpawnerR: keeps a set of sea-floor spots stocked. It fills them one by one at
// random intervals up to the quota of the player's level; once it has spawned that many in a
// cycle it waits until every one of them has been collected before a new cycle begins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/common/Caller.h"

class MarinerR;
class StaticMarinerR;
class StaticMarinerContainerR;

class StaticMarinerSpawnerR : public engine::Component {
 public:
  static constexpr int DefaultMax = 3;

  // A uniformly random spot without a creature; null when all are taken.
  StaticMarinerContainerR* GetAvailableContainer();
  // Among the spots holding a creature, the one nearest the map's focused fisherman; the first on
  // a tie; null when none holds one.
  StaticMarinerContainerR* GetStoredContainer() const;
  engine::Transform* TutorialPoint() const { return tutorialPoint.Get(); }
  void OnLevelChange();

  int Max() const { return max; }
  int ObjCount() const { return objCount; }
  int SpawnCount() const { return spawnCount; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<int> quantitiesByLevel;
  engine::Ref<StaticMarinerR> mariner;  // the template spawned from the pool
  std::vector<engine::Ref<StaticMarinerContainerR>> containers;
  KeloExtension::RandomDelayCaller delayCaller;
  engine::Ref<engine::Transform> tutorialPoint;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Spawn(StaticMarinerContainerR* spot);
  void OnObjectCollected(MarinerR* creature);

  int max = DefaultMax;
  int objCount = 0;
  int spawnCount = 0;
  bool warned_ = false;
  engine::Subscription levelSub_;
};
