/*
 * Takes caught creatures into a bag model and keeps those that should stay visible. CatchFish
 * sends a creature flying to the bag; on landing it is stored or recycled, then Wobble plays and
 * the caller's finish runs. Stored creatures are placed in storePool and listed in storedFishes
 * until GetFish hands one out or ClearStoredFishes recycles them. The list holds Refs, so an entry
 * can become null and is checked before use.
 */
#include "game/player/FishBagR.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "foundation/animation/TransformerR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/profile/BagDataR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(FishBagR);

namespace {
const engine::LogChannel kLog{"[FishBagR] "};
}

void FishBagR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "needStoreFish", needStoreFish);
  engine::Field(v, "storePool", storePool);
  engine::Field(v, "getFishPoint", getFishPoint);
  engine::Field(v, "getFishAnimation", getFishAnimation);
  engine::Field(v, "uiCollectFishPosition", uiCollectFishPosition);
  engine::Field(v, "maxObject", maxObject);
}

size_t FishBagR::StoredCount() const {
  // Skips entries whose creature is gone, so the result can be lower than the size of the list.
  return static_cast<size_t>(std::count_if(storedFishes.begin(), storedFishes.end(), [](auto& r) { return r.Get() != nullptr; }));
}

void FishBagR::CatchFish(FishR* fish, Finish finish) {
  if (!fish) return;
  // The landing callback runs after this call has returned, so bag and creature are held as Refs
  // and looked up again. If the bag is gone, finish is not called; if only the creature is gone,
  // the bag still wobbles and finish still runs.
  engine::Ref<FishBagR> self = this;
  engine::Ref<FishR> caught = fish;
  auto arrive = [self, caught, finish = std::move(finish)]() mutable {
    FishBagR* bag = self.Get();
    if (!bag) return;
    if (FishR* f = caught.Get()) {
      if (bag->needStoreFish) bag->StoreFish(f);
      else f->Recyle();
    }
    bag->Wobble(std::move(finish));
  };
  KeloExtension::Animation::TransformerR* flight = fish->Transformer();
  if (!flight) {
    kLog.Warning(fish->gameObject()->Path() + ": no TransformerR; it goes into the bag at once");
    arrive();
    return;
  }
  flight->Jump(GetFishPoint(), std::move(arrive));
}

void FishBagR::StoreFish(const BagDataR& bag) {
  if (bag.GetCount() <= 0) return;
  AquariumManagerR* map = AquariumManagerR::Ins();
  if (!map || !storePool) {
    kLog.Warning(gameObject()->Path() + (map ? ": no storePool to show the bag's creatures in" : ": no AquariumManagerR"));
    return;
  }
  // Models are added to those already stored. An entry with Quantity 3 asks for three, and a spawn
  // that returns null is passed over.
  for (MarinerBagData* entry : bag.ValueList())
    for (int i = 0; i < entry->Quantity; ++i)
      if (FishR* fish = map->SpawnFish(entry->Data.Get(), storePool->GetRandomPoint())) StoreFish(fish);
}

void FishBagR::StoreFish(FishR* fish) {
  if (!fish) return;
  FishPoolR* pool = storePool.Get();
  if (!pool) {
    kLog.Warning(gameObject()->Path() + ": no storePool; the creature goes back to the pool");
    fish->Recyle();
    return;
  }
  fish->SetPool(pool, false);
  engine::Transform* t = fish->transform();
  t->SetPosition(pool->GetRandomPoint());
  t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  t->SetLocalScale(engine::Vector3(StoredScale));
  fish->Active(false);
  storedFishes.emplace_back(fish);
}

FishR* FishBagR::GetFish(const MarinerDataR* data) {
  // Entries that were destroyed or went back to the pool elsewhere are dropped first, which lets
  // the loop below use each one without a null check.
  std::erase_if(storedFishes, [](auto& r) { return !r || r->IsInPool(); });
  if (!data) return nullptr;
  for (auto it = storedFishes.begin(); it != storedFishes.end(); ++it) {
    FishR* f = it->Get();
    // Kinds are compared by ID, so a different data object with the same ID also matches.
    if (f->Data() && f->Data()->ID == data->ID) {
      storedFishes.erase(it);
      return f;
    }
  }
  return nullptr;
}

void FishBagR::ClearStoredFishes() {
  std::vector<engine::Ref<FishR>> leaving;
  // The swap empties the list before the first creature is recycled, so anything Recyle sets off
  // cannot change the vector being looped over.
  leaving.swap(storedFishes);
  for (auto& r : leaving)
    if (FishR* f = r.Get(); f && !f->IsInPool()) f->Recyle();
}

void FishBagR::Pop() { Wobble({}); }

void FishBagR::Wobble(Finish finish) {
  // A wobble still running ends at once, so its caller hears of it before the next begins.
  if (wobbleTween_.IsActive()) wobbleTween_.Complete();
  // With no model to animate, finish runs at once, so callers waiting for it are not held up.
  engine::Transform* model = getFishAnimation.Get();
  if (!model) {
    if (finish) finish();
    return;
  }
  // Each wobble starts from scale 1, whatever scale the model was left at.
  model->SetLocalScale(engine::Vector3(1.0f));
  engine::Sequence s = engine::Tweens::Sequence();
  s.Append(engine::Tweens::Scale(model, 1.2f, 0.1f).SetEase(engine::Ease::InOutSine))
      .Append(engine::Tweens::Scale(model, 1.0f, 0.2f).SetEase(engine::Ease::InOutSine))
      .SetLink(this);
  if (finish) s.OnComplete(std::move(finish));
  // Kept so that the next Wobble can complete this one and OnDestroy can kill it.
  wobbleTween_ = s;
}
