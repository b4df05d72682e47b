/*
 * Swaps a tank's whole and broken views and switches its obstacles on after a delay; unset
 * references are skipped.
 */
#include "game/facilities/FishTankModelR.h"

#include "engine/core/Registry.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/routine/RoutineSystem.h"

ENGINE_COMPONENT(FishTankModelR);

void FishTankModelR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "obstacles", obstacles);
  engine::Field(v, "normalModel", normalModel);
  engine::Field(v, "brokenModel", brokenModel);
}

void FishTankModelR::SetBroken(bool isBroken) {
  if (normalModel) normalModel->SetActive(!isBroken);
  if (brokenModel) brokenModel->SetActive(isBroken);
}

void FishTankModelR::ActiveObstacles(float delayTime) { engine::StartRoutine(this, IEActiveObstacles(delayTime)); }

// Runs as a routine, so ActiveObstacles returns at once and the obstacles keep their present state
// until the wait ends.
engine::Routine FishTankModelR::IEActiveObstacles(float delayTime) {
  co_await engine::Seconds{delayTime};
  for (const engine::Ref<engine::NavMeshObstacle>& o : obstacles)
    if (o) o->SetEnabled(true);
}
