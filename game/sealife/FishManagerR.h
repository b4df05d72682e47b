#pragma once
// FishManagerR: keeps a sea pool stocked with creatures of one kind: one spawn a frame while
// fewer swim in it than the quota of the player's level.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/profile/MarinerDataR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

class FishManagerR : public engine::Component {
 public:
  void SetData(MarinerDataR* record);
  MarinerDataR* MarinerData() const { return fishData.Get(); }
  FishPoolR* Pool() const { return pool.Get(); }
  // Puts a creature into the pool (free, active) and counts it until it is caught.
  void PushFish(FishR* fish);
  // A creature let go by the player joins the pool above its quota, up to this many in all;
  // past it the creature swims off (back to the object pool), so that catching and releasing
  // cannot pile creatures up without bound.
  int ReleaseLimit() const { return std::max(2 * fishQuantities, fishQuantities + 1); }
  // PushFish while the pool holds fewer than ReleaseLimit, else the creature is recycled;
  // whether it joined.
  bool ReceiveReleased(FishR* fish);
  // The active creature not being caught nearest to the map's focused fisherman; the first on a
  // tie; null when there is none.
  FishR* GetNearestFish() const;
  FishR* GetNearestFish(const engine::Vector3& from) const;
  bool CanGetFish() const;
  // Recomputes the quota from the player's level.
  void OnLevelChange();

  int FishQuantities() const { return fishQuantities; }
  bool IsReachLevel() const { return isReachLevel; }
  int SpawnedCount() const;
  const std::vector<engine::Ref<FishR>>& SpawnedFishes() const { return spawnedFishes; }

  void VisitFields(engine::FieldVisitor& v) override;

  int activeLevel = 0;
  std::vector<int> quantitiesByLevel;
  engine::AssetRef<MarinerDataR> fishData;
  // The creature template, used when the map's manager names none.
  engine::Ref<engine::GameObject> fishTemplate;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnFishCatched(MarinerR* fish);
  FishR* SpawnOne();

  engine::Ref<FishPoolR> pool;
  std::vector<engine::Ref<FishR>> spawnedFishes;
  int fishQuantities = 0;
  bool isReachLevel = false;
  bool warnedNoQuota_ = false;
  bool warnedNoSpawn_ = false;
  engine::Subscription levelSub_;
};
