#pragma once
// FisherManR: a catching character (the player, the boat's driver): what the map manager centres
// creature activity on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"

class BagDataR;
class FishBagR;
class FishCatcherR;
class FishR;
class MarinerDataR;

class FisherManR : public engine::Component {
 public:
  engine::Ref<engine::GameObject> maxObject;
  engine::Ref<engine::Transform> activeCFT;
  engine::Ref<engine::Transform> collectPosition;
  engine::Ref<FishBagR> fishBag;  // the bag model in use
  bool isUsingGlassTank = false;
  bool IsActiving = false;

  FishCatcherR* Catcher() const;
  FishBagR* CurrentBag() const;
  BagDataR* MainBagData() const { return mainBagData_; }
  // Watches the bag's count and capacity: every change runs CheckMax. The bag is not owned.
  void SetMainBag(BagDataR* bag);
  // While in play: the catcher works exactly when the main bag can take more, and the bag-full
  // marker shows exactly when it is full and not infinite.
  void CheckMax();
  // A caught creature: one unit of its kind into the main bag at once, the creature hops into the
  // bag model, and when it is there the bag's OnCollect is raised.
  virtual void CatchFish(FishR* fish);
  // One unit of the kind that came in first, as a creature model; null when the bag is empty.
  FishR* PopFirstFish();
  // A stored model of that kind out of the bag model, or a new one at its entry point.
  FishR* PopAvailableFish(MarinerDataR* data);
  bool HasFish(const MarinerDataR* data) const;
  // One unit of the kind out of the main bag, as a creature model; null when it has none.
  FishR* TryPopFish(MarinerDataR* data);
  // Main bag capacity = level + 5 (plus the glass tank's bonus while it is in use).
  virtual void SetBagCapacityLevel(int level);
  // A negative stored level reads as 0; the sum stops at the largest int.
  static int GetBagCapcityByLevel(int level) { return engine::SaturatingAdd(engine::CountOf(level), 5); }

  static inline engine::Event<engine::Transform*> OnRefocus;

  // Adds collectibles (pearls, pipe pieces...) to what the character carries.
  virtual void Collect(MarinerDataR* data, int quantity) {
    (void)data;
    (void)quantity;
  }
  virtual void Active(bool value, bool withEffect);
  // The camera follows activeCFT, blending to the next virtual camera.
  void RefocusCamera();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  virtual void GetNecessaryComponents();
  virtual void Init();
  virtual void RegisterEvents();
  virtual void UnregisterEvents() {}
  // The bag-full marker (and the bag model's own) on or off.
  void ShowFull(bool full);
  bool IsFull() const;

  void Awake() override;
  void OnDestroy() override { UnregisterEvents(); }

 private:
  engine::Ref<FishCatcherR> catcher_;
  BagDataR* mainBagData_ = nullptr;
  engine::Subscription catchSub_, countSub_, capacitySub_;
};
