/*
 * Keeps one delayed exit report per volume, which derived triggers schedule on leaving and cancel
 * on return.
 */
#include "game/player/Trigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

engine::Collider* Trigger::MainCollider() {
  if (!looked_) {
    // Set even when the search fails, so it runs once and the warning is not repeated.
    looked_ = true;
    collider_ = GetComponent<engine::Collider>();
    if (!collider_) engine::Log::Warning("Trigger on '" + gameObject()->name() + "' has no collider");
    else collider_->isTrigger = true;
  }
  return collider_.Get();
}

void Trigger::Active(bool value) {
  CancelExit();
  if (engine::Collider* c = MainCollider()) c->SetEnabled(value);
}

void Trigger::CancelExit() {
  if (exitDelay.IsActive()) exitDelay.Kill();
  exitDelay = {};
}

void Trigger::ScheduleExit(std::function<void()> report) {
  // A newer report replaces the pending one, so two never run for one leave.
  CancelExit();
  exitDelay = engine::Tweens::DelayedCall(timeDelayExit, std::move(report), true).SetLink(this);
}

void Trigger::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "timeDelayExit", timeDelayExit); }
