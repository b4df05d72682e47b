#pragma once
// Trigger: a volume that smooths out flicker at its border: leaving is reported only after a
// short delay, and coming back within it cancels the report.
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/tween/Tween.h"

class Trigger : public engine::Component, public engine::ITriggerReceiver {
 public:
  float timeDelayExit = 0.4f;
  engine::Tween exitDelay;

  // The object's volume, made a trigger on first use; null (and logged) when there is none.
  engine::Collider* MainCollider();
  // Switching the volume off or on also drops a pending exit report: the engine sends no exit
  // for a volume switched off, so one scheduled before would report a stale leave.
  virtual void Active(bool value);
  bool IsExitPending() const { return exitDelay.IsActive(); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void CancelExit();
  void ScheduleExit(std::function<void()> report);

 private:
  engine::Ref<engine::Collider> collider_;
  bool looked_ = false;
};
