#pragma once
// FishTankR: the display tank of one creature kind. The player (and workers) move creatures of
// its kind into it, buyers take them out again; it can break, losing its creatures, and is
// repaired by the pipe mini game. Its body is the tank model the player has chosen.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "foundation/common/RecylableObject.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/player/PlayerTriggers.h"
#include "game/profile/MarinerDataR.h"

class ActionBubbleFPR;
class AquariumModelR;
class FishPoolR;
class FishR;
class FishTankModelR;
class TankCountFPR;
class TankCountFUIR;

class FishTankR : public LockedFeatureR, public IPlayerStayTrigger {
 public:
  static inline const std::string FishCountKey = "FishCount";
  static inline const std::string IsFishTankBrokenKey = "IsFishTankBroken";
  static constexpr float PushJumpTime = 1;
  static constexpr float PushJumpForce = 7;
  static constexpr float RepairWaitTime = 3;
  static constexpr float FocusTime = 1.5f;
  static constexpr float ObstacleDelay = 1;
  static constexpr float RefocusDelay = 1;

  // A creature was sent into some tank (by the player, a worker or a reward), not restored.
  static inline engine::Event<> OnPushFishStatic;
  static inline engine::Event<FishTankR*> OnTryPushWhenFull;
  engine::Event<> OnPushFish;

  void VisitFields(engine::FieldVisitor& v) override;

  // The creatures committed to the tank (saved; a negative stored count reads as 0); writing
  // refreshes the count indicator and never goes below zero.
  int FishCount();
  void SetFishCount(int value);
  MarinerDataR* MarinerData() const { return fishData.Get(); }
  void SetData(MarinerDataR* data);
  std::string BrokenKey() { return IsFishTankBrokenKey + UniqueID(); }
  bool IsBroken();
  void SetIsBroken(bool value);
  bool CanGetFish();
  bool CanPopFish() const;
  bool IsRepairing() const { return isRepairing_; }
  int Capacity() const { return capacity; }

  // One more committed, then the creature jumps in.
  void BonusFish(FishR* fish);
  // `quantity` more committed, then as many new creatures jump in.
  void BonusFish(int quantity);
  void SpawnFish();
  void SpawnFish(int quantity);
  void PushFish(FishR* fish);
  void AddFish(FishR* fish);
  // A random swimming creature, taken out (one fewer committed); null when none swims.
  FishR* PopFish();

  void Break();
  void SetBreakState(bool isBreak);
  void SetStartBroken();
  void StartRepair();
  void Repair();
  void Focus();
  void ShowGetMoreFish(std::function<void()> finish);
  void UpdateQuantity();
  void OnChangeCapacity(int value);

  void Unlock() override;
  void OnPlayerStay(PlayerR* player) override;

  const std::vector<engine::Ref<FishR>>& SpawnedFishes() const { return spawnedFishes; }
  size_t JumpingFishCount() const { return jumpingFishes_.size(); }
  FishPoolR* Pool() const;
  FishTankModelR* TankModel() const;
  AquariumModelR* ModelManager() const;

  // Editor fields.
  engine::AssetRef<MarinerDataR> fishData;
  std::vector<engine::Ref<engine::GameObject>> breakOffObjects;
  engine::Ref<engine::Transform> spawnFishPoint;
  engine::Ref<KeloExtension::RecylableObject> repairFx;
  engine::Ref<engine::Transform> cameraFT;
  bool upLevel = true;
  bool infinityCapacity = false;
  int PipeLevel = 0;

 protected:
  void Awake() override;
  void SetUpState() override;

 private:
  void FindParts();
  // The most creatures a stored count may bring back; a count outside 0..that is written back
  // within it, with one log line, before the tank fills.
  int MostStoredCount() const;
  void BoundStoredCount();
  void OnRespawnModel(engine::GameObject* model);
  void Land(FishR* fish);
  FishR* SpawnAtPoint();
  // Into the tank without telling that a creature was sent in (the saved ones coming back).
  void SeatFish(FishR* fish);
  // Takes one creature of the kind out of the player's bag.
  FishR* TakeFishFrom(PlayerR* player);
  void SeatInPool(FishR* fish);
  void Prune();
  void RefocusCamera();
  engine::Routine IERepair();
  engine::Routine IEFocus();
  // The count indicator and the repair bubble; each call is skipped while the tank has none.
  TankCountFUIR* Indicator();
  void SetIndicatorAvatar();
  void WarnIndicator();
  void ShowRepairBubble();
  void HideRepairBubble();

  engine::Ref<FishPoolR> pool;
  engine::Ref<TankCountFPR> countFP;
  engine::Ref<ActionBubbleFPR> repairPoint;
  engine::Ref<AquariumModelR> modelManager;
  engine::Ref<FishTankModelR> tankModel;
  std::vector<engine::Ref<FishR>> spawnedFishes;
  // Creatures in the air on their way in: they land only if the tank is still whole and the
  // model they aimed at still stands.
  std::vector<engine::Ref<FishR>> jumpingFishes_;
  int capacity = 10;
  bool isRepairing_ = false;
  bool partsFound_ = false;
  engine::Subscription onCapacity_;
  engine::Subscription onRespawn_;
};
