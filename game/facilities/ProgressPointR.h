#pragma once
// ProgressPointR: a gauge fills while something stands in the point's volume and fires once it is
// full; leaving first cancels it, and the next arrival starts from empty. Anyone may fill it:
// the event names the player, or carries null when a bot or another body completed it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerReceiver.h"
#include "game/facilities/ProgressR.h"

class PlayerR;

class ProgressPointR : public engine::Component, public engine::ITriggerReceiver {
 public:
  // Off, the point neither fills nor fires, and its volume is switched off.
  void Active(bool value);
  bool IsActiving() const { return isActiving; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<ProgressR> progress;
  engine::Event<PlayerR*> OnCompleteProgress;
  bool isActiving = true;

 private:
  engine::Collider* MainCollider();

  engine::Ref<engine::Collider> collider_;
  bool looked_ = false;
};
