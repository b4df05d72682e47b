/*
 * Stocks one pool up to a quota set by level. Awake finds the pool and sets the first quota, which
 * each level-up recomputes, and Update then adds at most one creature a frame. Spawned and
 * released creatures both enter the list through PushFish, whose catch callback takes them out
 * again. The size of that list is the count checked against the quota and the release limit.
 */
#include "game/sealife/FishManagerR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/flow/AquariumManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/ProfileAccess.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(FishManagerR);

void FishManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "activeLevel", activeLevel);
  engine::Field(v, "quantitiesByLevel", quantitiesByLevel);
  engine::Field(v, "fishData", fishData);
  engine::Field(v, "fishTemplate", fishTemplate);
}

void FishManagerR::Awake() {
  pool = GetComponent<FishPoolR>();
  if (!pool) engine::Log::Warning("FishManagerR '" + gameObject()->name() + "': no FishPoolR on the object; nothing is spawned");
  // The map's creature template is shared: a map that names none takes the pools' one.
  if (AquariumManagerR* map = AquariumManagerR::Ins(); map && !map->fishTemplate && fishTemplate)
    map->fishTemplate = fishTemplate.Get();
  levelSub_ = DataManagerR::OnLevelUp.Listen([this] { OnLevelChange(); });
  OnLevelChange();
}

void FishManagerR::OnDestroy() { levelSub_.Reset(); }

void FishManagerR::SetData(MarinerDataR* record) { fishData = engine::AssetRef<MarinerDataR>(SharedRecord(record)); }

void FishManagerR::OnLevelChange() {
  const int level = ProfileAccess::Level();
  isReachLevel = level >= activeLevel;
  // Below activeLevel the quota is left as it was; the flag alone keeps Update from spawning.
  if (!isReachLevel) return;
  if (quantitiesByLevel.empty()) {
    fishQuantities = 0;
    if (!warnedNoQuota_) {
      warnedNoQuota_ = true;
      engine::Log::Warning("FishManagerR '" + gameObject()->name() + "': quantitiesByLevel is empty; the pool stays empty");
    }
    return;
  }
  // Levels past the table use its last entry. With activeLevel 3 and quotas {4, 6, 8}, level 4
  // gives index 1 and quota 6, and level 9 gives min(6, 2) = 2 and quota 8. The checks above
  // matter here: a negative difference or an empty table would wrap to a huge unsigned value.
  const size_t index = std::min(static_cast<size_t>(level - activeLevel), quantitiesByLevel.size() - 1);
  fishQuantities = quantitiesByLevel[index];
}

int FishManagerR::SpawnedCount() const { return static_cast<int>(spawnedFishes.size()); }

void FishManagerR::Update() {
  // Releases can lift the count above the quota; nothing is removed then, and spawning waits until
  // catches bring it below.
  if (!isReachLevel || SpawnedCount() >= fishQuantities) return;
  SpawnOne();
}

FishR* FishManagerR::SpawnOne() {
  if (!pool || !fishData) {
    if (!warnedNoSpawn_) {
      // Update retries every frame, so the flag limits the log to one line; the missing-template
      // case below shares it.
      warnedNoSpawn_ = true;
      engine::Log::Warning("FishManagerR '" + gameObject()->name() + "': " + (pool ? "no fishData" : "no FishPoolR") +
                           "; nothing is spawned");
    }
    return nullptr;
  }
  const engine::Vector3 at = pool->GetRandomPoint();
  FishR* fish = nullptr;
  AquariumManagerR* map = AquariumManagerR::Ins();
  // The map's template comes first, and this manager's own is used only when the map or its
  // template is absent.
  if (map && map->fishTemplate) fish = map->SpawnFish(fishData.Get(), at);
  else fish = FishR::Spawn(fishTemplate.Get(), transform(), fishData.Get(), at);
  if (!fish) {
    if (!warnedNoSpawn_) {
      warnedNoSpawn_ = true;
      engine::Log::Warning("FishManagerR '" + gameObject()->name() + "': no creature template to spawn from");
    }
    return nullptr;
  }
  PushFish(fish);
  return fish;
}

void FishManagerR::PushFish(FishR* fish) {
  if (!fish) return;
  fish->SetPool(pool.Get(), true);
  fish->Active(true);
  // The callback takes the creature off the list, which frees a place for Update to fill.
  fish->OnCatched([this](MarinerR* m) { OnFishCatched(m); });
  spawnedFishes.emplace_back(fish);
}

bool FishManagerR::ReceiveReleased(FishR* fish) {
  if (!fish) return false;
  // With a quota of 5 the limit is max(10, 6) = 10: a creature joins at 9 and is recycled at 10. A
  // quota of 0 still admits one.
  if (SpawnedCount() < ReleaseLimit()) {
    PushFish(fish);
    return true;
  }
  fish->Recyle();
  return false;
}

void FishManagerR::OnFishCatched(MarinerR* fish) {
  // Empty references are swept out too, as they would otherwise count against the quota.
  std::erase_if(spawnedFishes, [fish](const engine::Ref<FishR>& f) { return !f || f.Get() == fish; });
}

// Counts every entry, even those GetNearestFish skips, so true does not promise that a nearest
// creature exists.
bool FishManagerR::CanGetFish() const { return !spawnedFishes.empty(); }

FishR* FishManagerR::GetNearestFish() const {
  const AquariumManagerR* map = AquariumManagerR::Ins();
  const FisherManR* focus = map ? map->FocusingFisherMan() : nullptr;
  return GetNearestFish(focus ? focus->transform()->Position() : transform()->Position());
}

FishR* FishManagerR::GetNearestFish(const engine::Vector3& from) const {
  FishR* best = nullptr;
  float bestDistance = 0;
  for (const engine::Ref<FishR>& ref : spawnedFishes) {
    FishR* f = ref.Get();
    if (!f || !f->IsActiving() || f->IsBeingCatched()) continue;
    const float d = engine::math::Distance(f->transform()->Position(), from);
    // The first candidate is taken whatever its distance, so the starting 0 in bestDistance is
    // never compared.
    if (!best || d < bestDistance) {
      best = f;
      bestDistance = d;
    }
  }
  return best;
}
