#pragma once
// WorkerBotR: a hired fisherman, bought like any locked feature. While one of its tanks has room
// it walks to the dive point, jumps into the sea, swims after creatures of its pools, catches up
// to five into its own bag, walks back and puts them into tanks of their kinds, then rests.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/common/RecylableObject.h"
#include "game/bots/BotR.h"
#include "game/bots/WorkerManagerR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/player/CharacterJumperR.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "game/player/FishBagR.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/PlayerR.h"  // SwimSetR keeps a Ref to its player
#include "game/player/SwimSetR.h"
#include "game/profile/BagDataR.h"

class FishManagerR;
class FishR;
class FishTankR;
class MarinerDataR;

class WorkerBotR : public BotR<WorkerBotR> {
 public:
  static constexpr int BagCapacity = 5;
  // From the set-up of the unlocked state to the first state (game time).
  static constexpr float StartDelay = 0.5f;
  static constexpr float JumpForce = 9;
  static constexpr float JumpFallVelocity = 12;
  static constexpr float SplashHeight = 1.2f;
  static constexpr float SplashScale = 1.2f;
  // The animator's speed is this share of the mover's speed percent.
  static constexpr float AnimatorSpeedShare = 0.5f;
  // Workers deliver from a point this far from the tank's centre.
  static constexpr float DropRadius = 6;

  BagDataR* MainBagData() const { return mainBagData_.get(); }
  FishBagR* Bag() const { return bag_.Get(); }
  FishermanAnimatorR* Animator() const { return animator_.Get(); }
  SwimSetR* SwimSet() const { return swimSet_.Get(); }
  EnvirontmentCheckerR* EnvironmentChecker() const { return environmentChecker_.Get(); }
  CharacterJumperR* Jumper() const { return jumper_.Get(); }
  LockedFeatureR* Locked() const { return locked_.Get(); }
  engine::Transform* DivePoint() const { return Manager ? Manager->DivePoint() : nullptr; }

  // A creature the worker may go after: swimming free in the sea, active, and nobody catching it.
  static bool IsFree(const FishR* fish);
  // A working tank the player has bought that can take a creature now.
  static bool CanDropInto(FishTankR* tank);

  // Some working tank can take a creature.
  bool CanCatchFish();
  // A random working pool whose kind the player's level lets be caught and a working tank can
  // take now (what it catches it can deliver); null when none.
  FishManagerR* GetRandomCatchableFishManager();
  // The pool's nearest creature (to the map's focused fisherman, as the pool measures) among
  // those still free; null when none is. A pool may still list a creature that was parked
  // elsewhere without being caught, so its own nearest can be one the worker must not take.
  static FishR* NearestFreeFish(const FishManagerR* pool);
  // The working pools; when none are listed, every sea pool of a kind one of the working tanks
  // holds (the pools live in another part of the map, so they are found once, when first needed).
  const std::vector<engine::Ref<FishManagerR>>& FishPools();
  // Caught at once: the creature leaves the sea, one more of its kind in the bag, and it hops
  // into the bag model.
  virtual void CatchFish(FishR* fish);
  // The first working tank of that kind that can take a creature; null when none.
  FishTankR* GetDropableTank(const std::string& kindId);
  // One creature of the kind out of the bag: the one shown in the bag model, else a new one at
  // the bag; null when the bag has none of the kind.
  FishR* TryPopFish(MarinerDataR* kind);
  void Jump();
  void StopJump();
  void SpawnWaterSplash();

  void VisitFields(engine::FieldVisitor& v) override;

  // Editor fields.
  engine::Ref<engine::ParticleSystem> getWetParticle;
  float groundMoveSpeed = 3.5f;
  float waterMoveSpeed = 2.5f;
  engine::Ref<KeloExtension::RecylableObject> waterSplash;
  engine::Ref<WorkerManagerR> Manager;
  std::vector<engine::Ref<FishTankR>> WorkingTanks;
  std::vector<engine::Ref<FishManagerR>> WorkingFishPools;
  engine::Ref<engine::Transform> RestPoint;
  float CatchFishRange = 2;

 protected:
  void GetNeccessaryComponents() override;
  void RegisterEvents() override;
  void Init() override;
  void Start() override;
  void Update() override;

 private:
  // A land or sea speed with the bot speed upgrade's step on top.
  float Upgraded(float speed) const;
  void SetUnlockState();
  void OnEnterGround();
  void OnEnterSea();
  void OnExitSea();

  std::unique_ptr<BagDataR> mainBagData_;
  engine::Ref<FishBagR> bag_;
  engine::Ref<FishermanAnimatorR> animator_;
  engine::Ref<SwimSetR> swimSet_;
  engine::Ref<EnvirontmentCheckerR> environmentChecker_;
  engine::Ref<CharacterJumperR> jumper_;
  engine::Ref<LockedFeatureR> locked_;
  engine::Subscription unlockSub_;
  std::vector<engine::Subscription> surfaceSubs_;
  bool poolsResolved_ = false;
};
