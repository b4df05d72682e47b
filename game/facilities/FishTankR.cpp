/*
 * Runs a display tank from its saved state to its creatures, model and indicators. The stored
 * count is what the tank owns, while the creatures themselves are in one of two lists: those still
 * jumping in and those that have landed, of which only the landed can be taken out. BonusFish
 * raises the count and then sends creatures through PushFish, SeatFish and Land; set-up enters at
 * SeatFish, because the restored ones are already counted. Respawning the model or breaking the
 * tank empties the jumping list, which makes late landings harmless. Repair clears the broken flag
 * first and swaps the view back after a wait.
 */
#include "game/facilities/FishTankR.h"

#include <algorithm>
#include <any>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/gui/GUIController.h"
#include "game/facilities/AquariumModelR.h"
#include "game/facilities/FishTankModelR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"
#include "game/screens/ActionBubbleFPR.h"
#include "game/screens/TankCountFPR.h"

ENGINE_COMPONENT(FishTankR);

void FishTankR::VisitFields(engine::FieldVisitor& v) {
  LockedFeatureR::VisitFields(v);
  engine::Field(v, "fishData", fishData);
  engine::Field(v, "breakOffObjects", breakOffObjects);
  engine::Field(v, "spawnFishPoint", spawnFishPoint);
  engine::Field(v, "repairFx", repairFx);
  engine::Field(v, "cameraFT", cameraFT);
  engine::Field(v, "upLevel", upLevel);
  engine::Field(v, "infinityCapacity", infinityCapacity);
  engine::Field(v, "PipeLevel", PipeLevel);
}

FishPoolR* FishTankR::Pool() const { return pool.Get(); }
FishTankModelR* FishTankR::TankModel() const { return tankModel.Get(); }
AquariumModelR* FishTankR::ModelManager() const { return modelManager.Get(); }

// --- state ---

int FishTankR::FishCount() { return engine::CountOf(SaveStore().GetInt(FishCountKey + UniqueID(), 0)); }
void FishTankR::SetFishCount(int value) {
  // The id in the key keeps one count per tank. Clamping here lets PopFish subtract one without
  // ever storing a negative number.
  SaveStore().SetInt(FishCountKey + UniqueID(), std::max(0, value));
  UpdateQuantity();
}
void FishTankR::SetData(MarinerDataR* data) { fishData = engine::AssetRef<MarinerDataR>(SharedRecord(data)); }
bool FishTankR::IsBroken() { return SaveStoreExtension::GetBool(BrokenKey(), false); }
void FishTankR::SetIsBroken(bool value) { SaveStoreExtension::SetBool(BrokenKey(), value); }

bool FishTankR::CanGetFish() {
  // An unlimited tank answers before the broken flag and the capacity are looked at.
  if (infinityCapacity) return true;
  if (IsBroken()) return false;
  return FishCount() < capacity;
}

bool FishTankR::CanPopFish() const {
  // Looks at landed creatures only, so a tank whose whole count is still in the air answers false.
  // Dead references are skipped rather than removed, as the method is const.
  return std::any_of(spawnedFishes.begin(), spawnedFishes.end(), [](const engine::Ref<FishR>& f) { return f.Get(); });
}

// Creatures can be destroyed elsewhere while listed here. Break, PopFish and OnRespawnModel call
// this first because they then use the entries without a null check.
void FishTankR::Prune() {
  std::erase_if(spawnedFishes, [](const engine::Ref<FishR>& f) { return !f; });
  std::erase_if(jumpingFishes_, [](const engine::Ref<FishR>& f) { return !f; });
}

// --- set-up ---

void FishTankR::Awake() { FindParts(); }

void FishTankR::FindParts() {
  // Both Awake and SetUpState come through here, in whichever order they run; the flag keeps the
  // search and the capacity subscription to one pass.
  if (partsFound_) return;
  partsFound_ = true;
  modelManager = GetComponentInChildren<AquariumModelR>(true);
  countFP = GetComponentInChildren<TankCountFPR>(true);
  repairPoint = GetComponentInChildren<ActionBubbleFPR>(true);
  onCapacity_ = DataManagerR::OnChangeTankCapacity.Listen([this](int c) { OnChangeCapacity(c); });
}

void FishTankR::SetUpState() {
  FindParts();
  LockedFeatureR::SetUpState();
  if (AquariumModelR* models = modelManager.Get()) {
    // Subscribed before RespawnModel, so that the first model is reported too: OnRespawnModel is
    // what fills in the pool and the tank model that the steps below use.
    onRespawn_ = models->OnRespawn.Listen([this](engine::GameObject* model) { OnRespawnModel(model); });
    models->RespawnModel(models->modelData.Get());
  }
  if (MarinerDataR* kind = fishData.Get()) kind->Unlock();
  capacity = DataManagerR::TankCapacity();
  // Comes before the creatures are restored: a tank saved as broken goes through Break, which sets
  // the count to 0, so the loop below then brings none back.
  SetStartBroken();
  // Needs the capacity read above, and has to precede the loop, which spawns one creature for each
  // one counted.
  BoundStoredCount();
  // The saved creatures come back without counting as sent in: the fill-tank quest counts only
  // what play brings.
  for (int i = FishCount(); i > 0; --i) SeatFish(SpawnAtPoint());
  SetIndicatorAvatar();
  UpdateQuantity();
}

int FishTankR::MostStoredCount() const {
  // The count a tank can have reached in play: its capacity, or that of the roomiest tank model
  // on sale, since a smaller model bought later lowers the capacity without taking creatures out.
  DataManagerR* profile = DataManagerR::Ins();
  return profile && profile->AllTankModelDatas ? std::max(capacity, profile->RoomiestTankModel()) : capacity;
}

void FishTankR::BoundStoredCount() {
  // Read raw, not through FishCount, which would turn a negative value into 0 and hide it from the
  // check. With a capacity of 10 and a roomiest model of 20, a stored 15 stays, 25 becomes 20 and
  // -3 becomes 0.
  const int stored = SaveStore().GetInt(FishCountKey + UniqueID(), 0);
  const int most = MostStoredCount();
  if (stored >= 0 && stored <= most) return;
  const int count = std::clamp(stored, 0, most);
  engine::Log::Warning("[FishTankR] " + Describe() + ": stored count " + std::to_string(stored) +
                       " is outside 0.." + std::to_string(most) + "; read as " + std::to_string(count));
  SaveStore().SetInt(FishCountKey + UniqueID(), count);
}

void FishTankR::Unlock() {
  // A tank raises the level once, when it is bought: not when a chain unlocks it again or comes
  // back to it.
  const bool raises = upLevel && !IsUnlocking() && !IsUnlocked();
  LockedFeatureR::Unlock();
  if (!raises) return;
  if (GameManagerR* gm = GameManagerR::Ins()) gm->UpLevel(fishData.Get());
  else DataManagerR::Uplevel();
}

void FishTankR::OnChangeCapacity(int value) {
  // Stored even while the tank is locked; only the indicator waits. Creatures above a lowered
  // capacity stay: with 12 held and a new capacity of 10, CanGetFish refuses until the count is
  // down to 9.
  capacity = value;
  if (IsUnlocked()) UpdateQuantity();
}

// --- creatures in and out ---

void FishTankR::OnPlayerStay(PlayerR* player) {
  if (!player || !gameObject()->ActiveInHierarchy()) return;
  MarinerDataR* kind = fishData.Get();
  BagDataR* bag = player->MainBagData();
  // The warning needs a creature of this kind in the bag, so a player who merely stands at a full
  // tank with nothing to give sets nothing off.
  if (FishCount() >= capacity && bag && bag->Has(kind)) {
    WarnIndicator();
    OnTryPushWhenFull(this);
  }
  if (!CanGetFish()) return;
  // Moves at most one creature per call, so the capacity is checked again before the next one.
  if (FishR* fish = TakeFishFrom(player)) BonusFish(fish);
}

FishR* FishTankR::TakeFishFrom(PlayerR* player) { return player->TryPopFish(fishData.Get()); }

void FishTankR::BonusFish(FishR* fish) {
  if (!fish) return;
  // The count rises before the jump, so creatures in the air already use up room and are in the
  // save. The saturating sum stays at the largest int instead of wrapping to a negative count.
  SetFishCount(engine::SaturatingAdd(FishCount(), 1));
  PushFish(fish);
}

void FishTankR::BonusFish(int quantity) {
  if (quantity <= 0) return;
  // Capacity is not checked for a reward: 9 of 10 plus 3 gives 12, and CanGetFish then refuses
  // further creatures until enough have been taken out.
  SetFishCount(engine::SaturatingAdd(FishCount(), quantity));
  SpawnFish(quantity);
}

void FishTankR::SpawnFish() { PushFish(SpawnAtPoint()); }

FishR* FishTankR::SpawnAtPoint() {
  AquariumManagerR* map = AquariumManagerR::Ins();
  if (!map) {
    engine::Log::Warning("[FishTankR] " + Describe() + ": no AquariumManagerR to spawn creatures from");
    return nullptr;
  }
  const engine::Vector3 at = spawnFishPoint ? spawnFishPoint->Position() : transform()->Position();
  // The result may be null; PushFish and SeatFish both accept that and do nothing.
  return map->SpawnFish(fishData.Get(), at);
}

void FishTankR::SpawnFish(int quantity) {
  for (int i = 0; i < quantity; ++i) SpawnFish();
}

void FishTankR::PushFish(FishR* fish) {
  if (!fish) return;
  // The static event is raised here and not in SeatFish, which keeps restored creatures out of it.
  // The tank's own OnPushFish is raised for both.
  OnPushFishStatic();
  SeatFish(fish);
}

void FishTankR::SeatFish(FishR* fish) {
  if (!fish) return;
  OnPushFish();
  if (FishPoolR* p = pool.Get()) fish->SetPool(p, false);
  // Inactive for the length of the jump; Land switches it on again, as does OnRespawnModel when it
  // cuts the jump short.
  fish->Active(false);
  // Without a pool the creature aims at the tank's own position.
  const engine::Vector3 target = pool ? pool->GetRandomPoint() : transform()->Position();
  // Listed before the jump begins, because Land accepts only creatures it finds in this list.
  jumpingFishes_.push_back(fish);
  // The callback holds a reference, not the bare pointer, since the creature may be gone by the
  // time the jump ends.
  engine::Ref<FishR> ref(fish);
  auto land = [this, ref] {
    if (FishR* f = ref.Get()) Land(f);
  };
  if (auto* mover = fish->Transformer()) {
    mover->Jump(target, PushJumpTime, PushJumpForce, land);
  } else {
    engine::Tweens::Jump(fish->transform(), target, PushJumpForce, 1, PushJumpTime).SetLink(this).OnComplete(land);
  }
}

void FishTankR::Land(FishR* fish) {
  auto it = std::find(jumpingFishes_.begin(), jumpingFishes_.end(), fish);
  if (it == jumpingFishes_.end()) return;  // recycled by a breakage or re-seated meanwhile
  jumpingFishes_.erase(it);
  fish->Active(true);
  AddFish(fish);
}

void FishTankR::AddFish(FishR* fish) {
  if (fish) spawnedFishes.push_back(fish);
}

FishR* FishTankR::PopFish() {
  // After pruning, the list may be empty although the count is not: with 3 counted and 2 still in
  // the air there is one to pick, and taking it leaves a count of 2.
  Prune();
  if (spawnedFishes.empty()) return nullptr;
  const int i = world().random.Range(0, static_cast<int>(spawnedFishes.size()));
  FishR* fish = spawnedFishes[i].Get();
  spawnedFishes.erase(spawnedFishes.begin() + i);
  SetFishCount(FishCount() - 1);
  return fish;
}

void FishTankR::SeatInPool(FishR* fish) {
  FishPoolR* p = pool.Get();
  if (!p) return;
  fish->SetPool(p, false);
  fish->transform()->SetPosition(p->GetRandomPoint());
}

// --- models ---

void FishTankR::OnRespawnModel(engine::GameObject* model) {
  if (!model) return;
  pool = model->GetComponentInChildren<FishPoolR>(true);
  tankModel = model->GetComponentInChildren<FishTankModelR>(true);
  if (FishTankModelR* m = tankModel.Get()) m->SetBroken(IsBroken());
  // Both lists are cleaned here, for the loops below use each creature unchecked.
  Prune();
  for (const engine::Ref<FishR>& f : spawnedFishes) SeatInPool(f.Get());
  // Those still in the air aimed at the old model, which goes at the end of the frame with
  // everything under it: they arrive in the new one at once.
  std::vector<engine::Ref<FishR>> jumping;
  // Emptying the member list first means that a landing callback arriving after this finds nothing
  // in Land and cannot add the creature a second time.
  jumping.swap(jumpingFishes_);
  for (const engine::Ref<FishR>& f : jumping) {
    FishR* fish = f.Get();
    // Either kind of jump may be under way, the mover's own tween or one started on the transform,
    // so both are stopped before the creature is placed; a live one would carry it off again.
    if (auto* mover = fish->Transformer()) mover->movingTween.Kill();
    engine::Tweens::Kill(fish->transform());
    SeatInPool(fish);
    fish->Active(true);
    AddFish(fish);
  }
  if (FishTankModelR* m = tankModel.Get()) m->ActiveObstacles(ObstacleDelay);
}

// --- breakdown and repair ---

void FishTankR::Break() {
  ShowRepairBubble();
  // Saved as 0 at once, so a reload brings none of the lost creatures back.
  SetFishCount(0);
  if (FishTankModelR* m = tankModel.Get()) m->SetBroken(true);
  Prune();
  std::vector<engine::Ref<FishR>> gone;
  gone.swap(spawnedFishes);
  // Creatures in the air are lost along with the landed ones. Clearing their list afterwards stops
  // a late callback from seating one in the broken tank.
  gone.insert(gone.end(), jumpingFishes_.begin(), jumpingFishes_.end());
  jumpingFishes_.clear();
  for (const engine::Ref<FishR>& f : gone) {
    FishR* fish = f.Get();
    if (auto* mover = fish->Transformer()) mover->movingTween.Kill();
    engine::Tweens::Kill(fish->transform());
    fish->Recyle();
  }
  SetBreakState(true);
}

void FishTankR::SetBreakState(bool isBreak) {
  FishTankModelR* m = tankModel.Get();
  // Nothing changes without a tank model, not even the saved flag, so the model has to be in place
  // before this is called.
  if (!m) return;
  SetIsBroken(isBreak);
  m->SetBroken(isBreak);
  for (const engine::Ref<engine::GameObject>& g : breakOffObjects)
    if (g) g->SetActive(!isBreak);
}

void FishTankR::SetStartBroken() {
  if (IsBroken()) Break();
  else SetBreakState(false);
}

void FishTankR::StartRepair() {
  // Only opens the mini game at this tank's PipeLevel; the broken state is untouched until Repair
  // runs.
  if (GameManagerR* gm = GameManagerR::Ins()) gm->StartRepairTank(PipeLevel);
  else engine::Log::Warning("[FishTankR] " + Describe() + ": no GameManagerR to start the repair");
}

void FishTankR::Repair() { engine::StartRoutine(this, IERepair()); }

engine::Routine FishTankR::IERepair() {
  isRepairing_ = true;
  HideRepairBubble();
  if (KeloExtension::PoolObjects* objects = KeloExtension::PoolObjects::Ins(); objects && repairFx)
    objects->Spawn(repairFx.Get(), transform()->Position());
  // Cleared now, so that a reload during the wait finds a whole tank.
  SetIsBroken(false);
  if (CameraControllerR* cam = CameraControllerR::Ins()) {
    cam->SetCameraFollow(cameraFT ? cameraFT.Get() : transform(), true);
    // The lock outlives this routine. It is released by RefocusCamera, which the reward in
    // ShowGetMoreFish calls, with or without a popup.
    cam->LockTarget();
  }
  co_await engine::Seconds{RepairWaitTime};
  // An empty function is passed because nothing has to follow the reward here. The offer does not
  // hold the routine up: the whole model is shown without waiting for the player's answer.
  ShowGetMoreFish({});
  isRepairing_ = false;
  SetBreakState(false);
}

void FishTankR::Focus() { engine::StartRoutine(this, IEFocus()); }

engine::Routine FishTankR::IEFocus() {
  if (CameraControllerR* cam = CameraControllerR::Ins()) cam->SetCameraFollow(cameraFT ? cameraFT.Get() : transform(), true);
  // Shows the tank for 1.5 seconds, then hands the camera back to the fisherman in focus, if there
  // is one. No lock is taken, so none has to be released.
  co_await engine::Seconds{FocusTime};
  if (AquariumManagerR* map = AquariumManagerR::Ins())
    if (FisherManR* f = map->FocusingFisherMan()) f->RefocusCamera();
}

void FishTankR::RefocusCamera() {
  if (CameraControllerR* cam = CameraControllerR::Ins()) cam->UnlockTarget();
  if (AquariumManagerR* map = AquariumManagerR::Ins())
    if (FisherManR* f = map->FocusingFisherMan()) f->RefocusCamera();
}

void FishTankR::ShowGetMoreFish(std::function<void()> finish) {
  // The reward may be called long after this method has returned, so it holds a reference and
  // gives up when the tank is gone; finish is then not called either.
  engine::Ref<FishTankR> self(this);
  std::function<void(int)> reward = [self, finish](int fishCount) {
    FishTankR* tank = self.Get();
    if (!tank) return;
    tank->BonusFish(fishCount);
    if (fishCount > 0) {
      // The delay of 1 second equals PushJumpTime, so the camera stays while the new creatures
      // jump in. With a reward of 0 there is nothing to watch and it leaves at once.
      engine::Tweens::DelayedCall(RefocusDelay, [self] {
        if (FishTankR* t = self.Get()) t->RefocusCamera();
      }, false);
    } else {
      tank->RefocusCamera();
    }
    if (finish) finish();
  };
  KeloExtension::GUI::GUIController* gui = KeloExtension::GUI::GUIController::Ins();
  MarinerDataR* kind = fishData.Get();
  if (!gui || !kind || !gui->GetGUI(GuiNameR::MoreFish)) {
    // No popup to offer more: the camera must not stay locked on the tank.
    reward(0);
    return;
  }
  gui->ShowGUI(GuiNameR::MoreFish, KeloExtension::GUI::GuiParams{kind->Name, kind->GetAvatar(), reward});
}

// --- indicators ---

TankCountFUIR* FishTankR::Indicator() {
  TankCountFPR* point = countFP.Get();
  // A hidden tank shows no count; its point would spawn a widget nobody sees.
  if (!point || !gameObject()->ActiveInHierarchy() || !KeloExtension::UI::TransformFollowerManager::Ins()) return nullptr;
  return point->Follower();
}

void FishTankR::UpdateQuantity() {
  // Shows the committed count, so a creature still in the air is already included.
  if (TankCountFUIR* count = Indicator()) count->UpdateQuantity(FishCount(), capacity);
}

void FishTankR::SetIndicatorAvatar() {
  if (TankCountFUIR* count = Indicator(); count && fishData) count->SetAvatar(fishData->GetAvatar());
}

void FishTankR::WarnIndicator() {
  if (TankCountFUIR* count = Indicator()) count->PlayWarningEffect();
}

void FishTankR::ShowRepairBubble() {
  ActionBubbleFPR* point = repairPoint.Get();
  if (!point || !gameObject()->ActiveInHierarchy() || !KeloExtension::UI::TransformFollowerManager::Ins()) return;
  ActionBubbleFUIR* bubble = point->Follower();
  if (!bubble) return;
  engine::Ref<FishTankR> self(this);
  // The bubble is removed before the mini game starts, so one press cannot be followed by another
  // on the same bubble.
  bubble->Show([self] {
    if (FishTankR* tank = self.Get()) {
      tank->HideRepairBubble();
      tank->StartRepair();
    }
  });
}

void FishTankR::HideRepairBubble() {
  if (ActionBubbleFPR* point = repairPoint.Get()) point->DestroyFollower();
}
