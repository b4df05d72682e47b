/*
 * Tops up a set of spots from Update, at most one creature a frame and only when the delay caller
 * permits. objCount is the number still lying there and spawnCount the number spawned in the
 * current cycle; both must be below max for a spawn. The catch callback registered on each
 * creature lowers objCount, so restocking depends on it firing.
 */
#include "game/seafloor/StaticMarinerSpawnerR.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/common/PoolObjects.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/FisherManR.h"
#include "game/profile/DataManagerR.h"
#include "game/seafloor/StaticMarinerContainerR.h"
#include "game/seafloor/StaticMarinerR.h"

ENGINE_COMPONENT(StaticMarinerSpawnerR);

void StaticMarinerSpawnerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "quantitiesByLevel", quantitiesByLevel);
  engine::Field(v, "mariner", mariner);
  engine::Field(v, "containers", containers);
  engine::Field(v, "delayCaller", delayCaller);
  engine::Field(v, "tutorialPoint", tutorialPoint);
}

void StaticMarinerSpawnerR::Start() {
  levelSub_ = DataManagerR::OnLevelUp.Listen([this] { OnLevelChange(); });
  OnLevelChange();
}

void StaticMarinerSpawnerR::OnDestroy() { levelSub_.Reset(); }

void StaticMarinerSpawnerR::OnLevelChange() {
  if (quantitiesByLevel.empty()) {
    max = DefaultMax;
    return;
  }
  const int level = std::max(0, DataManagerR::Level());
  // Levels past the end of the list use its last entry: with {2, 4, 5}, level 1 gives 4 and level
  // 9 gives 5.
  max = quantitiesByLevel[std::min(static_cast<size_t>(level), quantitiesByLevel.size() - 1)];
}

void StaticMarinerSpawnerR::Update() {
  if (objCount >= max || spawnCount >= max || !delayCaller.CanCall()) return;
  // A quota above the free spots waits for a spot instead of stacking creatures on none.
  StaticMarinerContainerR* spot = GetAvailableContainer();
  if (!spot) return;
  // The caller is used before the spawn, so a spawn that fails also has to wait for the caller to
  // allow another try.
  delayCaller.Call();
  Spawn(spot);
}

void StaticMarinerSpawnerR::Spawn(StaticMarinerContainerR* spot) {
  auto* pool = KeloExtension::PoolObjects::Ins();
  StaticMarinerR* creature = pool && mariner ? pool->Spawn(mariner.Get(), transform()) : nullptr;
  if (!creature) {
    if (!warned_) {
      warned_ = true;
      engine::Log::Warning("[StaticMarinerSpawnerR] " + gameObject()->Path() +
                           (mariner ? ": no object pool to spawn from" : ": no creature template (mariner)"));
    }
    return;
  }
  objCount += 1;
  spawnCount += 1;
  // The creature is put on its spot before Init, whose level check may switch it on.
  creature->SetContainer(spot);
  creature->Init();
  creature->OnCatched([this](MarinerR* c) { OnObjectCollected(c); });
}

void StaticMarinerSpawnerR::OnObjectCollected(MarinerR*) {
  delayCaller.ResetNextTime();
  objCount = std::max(0, objCount - 1);
  // With max 3, three spawns and two pickups leave objCount 1 and spawnCount 3, so nothing spawns
  // until the third pickup zeroes both. A cycle also restarts early if the count drops to zero
  // before the quota was spawned.
  if (objCount == 0) spawnCount = 0;
}

StaticMarinerContainerR* StaticMarinerSpawnerR::GetAvailableContainer() {
  std::vector<StaticMarinerContainerR*> free;
  for (const auto& c : containers)
    if (c && !c->HasMariner()) free.push_back(c.Get());
  if (free.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: with three free spots the index is 0, 1 or 2.
  return free[static_cast<size_t>(world().random.Range(0, static_cast<int>(free.size())))];
}

StaticMarinerContainerR* StaticMarinerSpawnerR::GetStoredContainer() const {
  AquariumManagerR* map = AquariumManagerR::Ins();
  FisherManR* focus = map ? map->FocusingFisherMan() : nullptr;
  // Without a map or a focused fisherman, distances are measured from the spawner itself.
  const engine::Vector3 from = focus ? focus->transform()->Position() : transform()->Position();
  StaticMarinerContainerR* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& c : containers) {
    if (!c || !c->HasMariner()) continue;
    const float d = glm::distance(from, c->transform()->Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = c.Get();
    }
  }
  return best;
}
