#pragma once
// FishBagR: the bag model on a character's back. Caught creatures hop into it; the glass tank keeps
// them visible inside, swimming in a small pool, while the plain bag lets them vanish.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

class BagDataR;
class FishPoolR;
class FishR;
class MarinerDataR;

class FishBagR : public engine::Component {
 public:
  using Finish = std::function<void()>;
  static constexpr float StoredScale = 0.7f;

  // The creature homes in on getFishPoint; on arrival it is stored (glass tank) or goes back to
  // the pool, the bag wobbles, and `finish` runs when the wobble ends.
  void CatchFish(FishR* fish, Finish finish = {});
  // One creature model per unit of the bag, in the bag's order (the glass tank switched on).
  void StoreFish(const BagDataR& bag);
  // Into the bag's pool, not free, still, at a random point, scale 0.7.
  void StoreFish(FishR* fish);
  // The first stored creature of that kind, taken out of the bag model; null when none.
  FishR* GetFish(const MarinerDataR* data);
  // Every stored creature goes back to the pool.
  void ClearStoredFishes();
  // The wobble alone.
  void Pop();

  engine::Transform* GetFishPoint() const { return getFishPoint ? getFishPoint.Get() : transform(); }
  engine::Transform* UICollectFishPosition() const {
    return uiCollectFishPosition ? uiCollectFishPosition.Get() : transform();
  }
  const std::vector<engine::Ref<FishR>>& StoredFishes() const { return storedFishes; }
  size_t StoredCount() const;

  void VisitFields(engine::FieldVisitor& v) override;

  bool needStoreFish = false;
  engine::Ref<FishPoolR> storePool;
  engine::Ref<engine::Transform> getFishPoint;
  // The part of the model that wobbles: to 1.2 over 0.1 s, back to 1 over 0.2 s.
  engine::Ref<engine::Transform> getFishAnimation;
  engine::Ref<engine::Transform> uiCollectFishPosition;
  engine::Ref<engine::GameObject> maxObject;
  std::vector<engine::Ref<FishR>> storedFishes;

 protected:
  void OnDestroy() override { wobbleTween_.Kill(); }

 private:
  void Wobble(Finish finish);

  engine::Tween wobbleTween_;
};
