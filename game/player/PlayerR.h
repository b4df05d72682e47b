#pragma once
// PlayerR: the character the user steers: joystick input through its mover, the dispatch of zone
// triggers, reactions to ground, sea and air with dives, its two bags and its saved position.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/tween/Tween.h"
#include "foundation/common/Caller.h"
#include "game/player/FisherManR.h"
#include "game/profile/QuantityData.h"
#include "game/profile/VehicleDataR.h"

class BagDataR;
class FishBagR;
class PlayerMoverR;
class EnvirontmentCheckerR;
class FishermanAnimatorR;
class SwimSetR;
class IPlayerStayTrigger;
class MarinerDataR;
class FootPrinterR;
class PlayerVehicleManagerR;
class VehicleR;
class StaticMarinerR;
class AnimationEventTriggerR;
namespace engine {
class ParticleSystem;
}
namespace KeloExtension {
class RecylableObject;
}

class PlayerR : public FisherManR, public engine::ITriggerReceiver {
 public:
  PlayerR();
  ~PlayerR() override;

  engine::Ref<engine::Transform> startCFT;
  KeloExtension::DelayCaller caller;
  KeloExtension::DelayCaller saveCaller;
  bool isStartedWalk = false, isDiving = false, isDeepDiving = false;
  engine::Ref<FishBagR> normalFishbag, specialFishbag;  // the plain bag and the glass tank
  engine::Ref<engine::ParticleSystem> getWetParticle;       // played on leaving the water
  engine::Ref<KeloExtension::RecylableObject> waterSplash;  // pooled, at a dive's end in the sea
  std::vector<engine::AssetRef<engine::AudioClip>> diveEndSounds, outWaterSounds;  // one at random

  static inline engine::Event<MarinerDataR*> OnDivePickMariner;
  static inline engine::Event<VehicleType> OnChangeEnvironment;
  static inline engine::Event<> OnMove;

  PlayerMoverR* Mover() const;
  FishermanAnimatorR* AnimationController() const;
  EnvirontmentCheckerR* environtmentChecker() const;
  SwimSetR* swimSet() const;
  PlayerVehicleManagerR* VehicleManager() const;
  BagDataR* InfinityBagData() const { return infinityBag_.get(); }
  bool IsMoving() const;
  size_t StayingTriggerCount() const { return stayingTriggers_.size(); }
  // The player is inside that object's stay trigger (entered and not yet left).
  bool IsStayingIn(const engine::GameObject& g) const { return IsStaying(g.InstanceId()); }

  void OnChangeMovementInput(engine::Vector2 input);
  void TriggerStay();
  void Save();
  void LoadLastPosition();
  void SetUpStartState();

  void Collect(MarinerDataR* data, int quantity) override;
  int GetCollectionQuantity(const MarinerDataR* data) const;
  // Takes that many from the collection. Short of them nothing is taken: the offer of more of
  // that kind opens instead (CoinRewardGUI, with BaseStaticMarinerUnit units) and it says false.
  bool TrySpend(MarinerDataR* data, int quantity);
  bool TrySpend(const QuantityData<MarinerDataR>& requirement);
  // Opens that offer; where the popup does not exist, nothing is offered.
  void OfferMoreMariner(MarinerDataR* data, int quantity);
  void Active(bool value, bool playEffect) override;

  // The glass tank becomes the bag model, filled with one creature per unit of the main bag; the
  // main bag grows by the glass tank's bonus the first time.
  void TurnOnGlassTank();
  // Back to the plain bag; the glass tank's creatures go back to the pool and the bonus goes.
  void TurnOnNormalFishBag();
  void ToggleBag(bool isGlassTank);

  void Dive();
  void Up();
  // The dive down to a sea-floor creature: the player stops over it, the model's "DeepDive" clip
  // plays, its "DeepDivePick" event collects the creature and "EndDiving" frees the player again.
  void DeepDive(StaticMarinerR* creature);
  void DeepDivePick();
  void FinishDeepDive();
  StaticMarinerR* CollectingMariner() const;

  // Terrain handlers, from the environment checker.
  void OnGround();
  void OnEnterGround();
  void OnExitGround();
  void OnSea();
  void OnEnterSea();
  void OnExitSea();
  void OnAir();
  void OnEnterAir();
  void OnExitAir();
  void SpawnWaterSplash();
  void WaterOut();

  // Vehicle handlers, from the vehicle manager. A null vehicle puts the player on foot: the mover's
  // own speed, full catch times and the marker at its authored height.
  void OnSetVehicle(VehicleType type, VehicleDataR* data);
  void OnChangeVehicle(VehicleR* vehicle);
  // The bag-full marker's height over the player.
  void SetMaxLocalYPos(float y);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void GetNecessaryComponents() override;
  void Init() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;
  void Start() override { SetUpStartState(); }
  void Update() override;

 private:
  struct Staying {
    uint64_t id;
    engine::Ref<engine::Component> owner;
    IPlayerStayTrigger* trigger;
  };
  bool IsStaying(uint64_t id) const;
  int GlassTankBonusCapacity() const;

  engine::Ref<PlayerMoverR> mover_;
  engine::Ref<FishermanAnimatorR> animator_;
  engine::Ref<EnvirontmentCheckerR> checker_;
  engine::Ref<SwimSetR> swimSet_;
  engine::Ref<PlayerVehicleManagerR> vehicleManager_;
  float onFootMaxLocalY_ = 0;
  engine::Ref<AnimationEventTriggerR> animationEvents_;
  engine::Ref<StaticMarinerR> collectingMariner_;
  engine::Tween diveMoveX_, diveMoveZ_;
  engine::EventToken pickToken_ = 0, endToken_ = 0;
  std::vector<engine::Ref<FootPrinterR>> footPrinters_;
  std::unique_ptr<BagDataR> mainBag_, infinityBag_;
  std::vector<Staying> stayingTriggers_;  // in entry order
  engine::SubscriptionSet subscriptions_;
};
