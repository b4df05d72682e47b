/*
 * Ties a trigger volume to a gauge: entering shows and starts it, leaving hides and stops it, and
 * a full gauge hides itself and raises OnCompleteProgress with the player found on entry.
 */
#include "game/facilities/ProgressPointR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(ProgressPointR);

void ProgressPointR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "progress", progress);
  engine::Field(v, "isActiving", isActiving);
}

engine::Collider* ProgressPointR::MainCollider() {
  // Remembers a failed search too, so a point without a collider is searched only once.
  if (!looked_) {
    looked_ = true;
    collider_ = GetComponent<engine::Collider>();
  }
  return collider_.Get();
}

void ProgressPointR::Active(bool value) {
  isActiving = value;
  if (engine::Collider* c = MainCollider()) c->SetEnabled(value);
}

void ProgressPointR::OnTriggerEnter(engine::Collider& other) {
  ProgressR* gauge = progress.Get();
  if (!isActiving || !gauge) return;
  engine::Ref<PlayerR> agent = other.GetComponent<PlayerR>();
  gauge->Show();
  gauge->Start([this, agent] {
    // Read again because the gauge may be gone by now; the event is raised either way.
    if (ProgressR* g = progress.Get()) g->Hide();
    OnCompleteProgress(agent.Get());
  });
}

void ProgressPointR::OnTriggerExit(engine::Collider&) {
  ProgressR* gauge = progress.Get();
  if (!isActiving || !gauge) return;
  gauge->Hide();
  gauge->Stop();
}
