/*
 * Takes a visitor from the queue, past the first viewing position and a random number of watches,
 * to its way home and the pool. StartVisit ends the queueing state; after that, viewing drives
 * itself with two flags: one says the first position was reached, the other that a watch has begun
 * at the current point. A finished watch drops money and leads to a new point or home.
 */
#include "game/bots/VisitorStates.h"

#include "engine/core/Log.h"
#include "game/bots/StateMachine.h"
#include "game/bots/VisitorBotR.h"
#include "game/facilities/ExhibitionTankManagerR.h"

namespace {
// A visitor whose hall has gone can only leave.
bool HasHall(VisitorBotR* visitor) {
  // On false the visitor has already been recycled, so the caller must not go on to use the hall.
  if (visitor->Manager()) return true;
  engine::Log::Warning("[VisitorBotR] '" + visitor->gameObject()->Path() + "' has no exhibition hall; it goes back to the pool");
  visitor->Recyle();
  return false;
}
}  // namespace

void VisitorQueingStateR::Enter() {
  BaseState::Enter();
  if (HasHall(owner)) owner->Manager()->Queue(owner);
}

void VisitorViewingStateR::Enter() {
  BaseState::Enter();
  // The factory keeps one state object per machine, so the count and flags of an earlier visit
  // must be cleared here.
  timeWatch = 0;
  // The upper bound is left out for integers, so this gives 3, 4 or 5 watches.
  maxTimeWatch = owner->world().random.Range(3, 6);
  isReachFirstPoint = false;
  isReachNewVisitPoint = false;
  if (!HasHall(owner)) return;
  engine::Transform* first = owner->Manager()->FirstVisitPosition();
  owner->SetDestination(first ? first->Position() : owner->transform()->Position());
}

void VisitorViewingStateR::HandleLogic() {
  BaseState::HandleLogic();
  if (!owner->IsReachedTarget()) return;
  if (!isReachFirstPoint) {
    isReachFirstPoint = true;
    VisitNewPoint();
    return;
  }
  engine::Transform* point = owner->VisitingPoint();
  if (!point) return;
  BotMoverR* mover = owner->Mover();
  const bool moving = mover && mover->IsMoving();
  if (!moving) owner->Rotate(point->Rotation());
  // Once a watch has begun, only its end is checked; without this branch each logic step would
  // restart the watch and its clock.
  if (isReachNewVisitPoint) {
    CheckChangePoint();
    return;
  }
  if (!moving && owner->IsSameRotation(point->Rotation())) WatchVisitPoint();
}

void VisitorViewingStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  engine::Transform* point = owner->VisitingPoint();
  if (!point || !isReachFirstPoint || !owner->IsReachedTarget()) return;
  BotMoverR* mover = owner->Mover();
  if (!mover || !mover->IsMoving()) owner->Rotate(point->Rotation());
}

void VisitorViewingStateR::VisitNewPoint() {
  ExhibitionTankManagerR* hall = owner->Manager();
  engine::Transform* point = hall ? hall->GetRandomWatchPoint() : nullptr;
  if (!point) {
    engine::Log::Warning("[VisitorBotR] '" + owner->gameObject()->Path() + "': the hall has no viewing points; it goes home");
    GoHome();
    return;
  }
  owner->SetVisitingPoint(point);
  owner->SetDestination(point->Position());
  // Lets the arrival at the new point begin a watch of its own.
  isReachNewVisitPoint = false;
}

void VisitorViewingStateR::WatchVisitPoint() {
  lastTimeWatch = owner->world().time.time;
  isReachNewVisitPoint = true;
  if (BotMoverR* mover = owner->Mover()) mover->StopMove();
  if (CustomerAnimatorR* anim = owner->AnimationController()) anim->Watch();
}

void VisitorViewingStateR::CheckChangePoint() {
  // Both waits must be over: a watch begun at time 10 lasts until 14 at least, and longer while
  // the animation still plays.
  if (owner->world().time.time - lastTimeWatch < timeDelayChangeWatchPoint) return;
  if (CustomerAnimatorR* anim = owner->AnimationController(); anim && anim->IsWatching()) return;
  ++timeWatch;
  owner->SpawnMoney();
  // With maxTimeWatch 3, the counts 1 and 2 lead to another point and 3 leads home, after three
  // calls to SpawnMoney.
  if (timeWatch < maxTimeWatch)
    VisitNewPoint();
  else
    GoHome();
}

void VisitorViewingStateR::GoHome() { stateMachine->ChangeState<VisitorGoHomeStateR>(); }

void VisitorGoHomeStateR::Enter() {
  BaseState::Enter();
  ExhibitionTankManagerR* hall = owner->Manager();
  engine::Transform* home = hall ? hall->GoHomePosition() : nullptr;
  // Without a way home the target is the visitor's own position, so it has nowhere to walk before
  // it is recycled.
  owner->SetDestination(home ? home->Position() : owner->transform()->Position());
  owner->OnGoHome.Invoke(owner);
}

void VisitorGoHomeStateR::FrameUpdate() {
  BaseState::FrameUpdate();
  if (owner->IsReachedTarget()) owner->Recyle();
}
