#include "game/bots/WorkerStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/common/NavAreaExtension.h"
#include "game/bots/WorkerBotR.h"
#include "game/facilities/FishTankR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishR.h"

// --- resting ---

void WorkerIdleStateR::Enter() {
  BaseState::Enter();
  if (engine::Transform* rest = owner->RestPoint.Get()) owner->SetDestination(rest->Position());
}

void WorkerIdleStateR::HandleLogic() {
  BaseState::HandleLogic();
  if (owner->CanCatchFish()) stateMachine->ChangeState<DiveStateR>();
}

void WorkerIdleStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  engine::Transform* rest = owner->RestPoint.Get();
  if (rest && owner->IsReachedTarget()) owner->Rotate(rest->Rotation());
}

// --- to the sea ---

void DiveStateR::Enter() {
  BaseState::Enter();
  if (engine::Transform* dive = owner->DivePoint()) owner->SetDestination(dive->Position());
}

void DiveStateR::HandleLogic() {
  BaseState::HandleLogic();
  if (engine::Transform* dive = owner->DivePoint()) owner->SetDestination(dive->Position());
}

void DiveStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  engine::Transform* dive = owner->DivePoint();
  if (!dive) {
    // Nowhere to jump from: it walks into the sea after the creatures instead.
    if (!warned_) {
      warned_ = true;
      engine::Log::Warning("[WorkerBotR] " + owner->gameObject()->Path() + ": its Manager gives no dive point; it walks into the sea");
    }
    stateMachine->ChangeState<CatchFishStateR>();
    return;
  }
  if (!owner->IsReachedTarget()) return;
  // The jump goes the way the dive point faces, whichever way the worker came.
  owner->transform()->SetRotation(dive->Rotation());
  owner->Jump();
  stateMachine->ChangeState<CatchFishStateR>();
}

// --- catching ---

void CatchFishStateR::HandleLogic() {
  BaseState::HandleLogic();
  // A target caught by someone else, parked in a tank or a bag, or gone back to the pool is
  // dropped here, at the first logic step after it stopped being free.
  if (!WorkerBotR::IsFree(catchingFish.Get())) {
    catchingFish = nullptr;
    if (FishManagerR* pool = owner->GetRandomCatchableFishManager())
      catchingFish = WorkerBotR::NearestFreeFish(pool);
  }
  FishR* fish = catchingFish.Get();
  if (!fish) return;
  owner->SetDestination(fish->transform()->Position());
  if (engine::math::Distance(owner->transform()->Position(), fish->transform()->Position()) >= owner->CatchFishRange) return;
  owner->CatchFish(fish);
  catchingFish = nullptr;
  if (!owner->MainBagData()->CanGet()) stateMachine->ChangeState<PopFishStateR>();
}

// --- delivering ---

void PopFishStateR::SearchTank() {
  targetFishTank = nullptr;
  for (MarinerBagData* entry : owner->MainBagData()->ValueList()) {
    if (entry->Quantity <= 0 || !entry->Data) continue;
    FishTankR* tank = owner->GetDropableTank(entry->Data->ID);
    if (!tank) continue;
    targetFishTank = tank;
    const float degrees = static_cast<float>(owner->world().random.Range(0, 360));
    owner->SetDestination(KeloExtension::NavAreaExtension::GetReachablePointAround(tank->transform(), WorkerBotR::DropRadius, degrees));
    return;
  }
  // No tank takes what it carries: it waits at its rest point (rather than where the search
  // failed, out at sea) and keeps searching.
  if (engine::Transform* rest = owner->RestPoint.Get(); rest && owner->targetMove != rest->Position())
    owner->SetDestination(rest->Position());
}

void PopFishStateR::HandleLogic() {
  BaseState::HandleLogic();
  if (!WorkerBotR::CanDropInto(targetFishTank.Get())) SearchTank();
  if (FishTankR* tank = targetFishTank.Get(); tank && owner->CanInteraction()) {
    if (FishR* fish = owner->TryPopFish(tank->MarinerData())) tank->BonusFish(fish);
    else SearchTank();
  }
  if (owner->MainBagData()->GetCount() == 0) {
    targetFishTank = nullptr;
    stateMachine->ChangeState<WorkerIdleStateR>();
  }
}

void PopFishStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  FishTankR* tank = targetFishTank.Get();
  if (tank && owner->IsReachedTarget()) owner->LookTo(tank->transform());
}
