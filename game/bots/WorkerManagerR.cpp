/*
 * Registers the component and hands its lists and points to the field visitor, each under the name
 * given here.
 */
#include "game/bots/WorkerManagerR.h"

#include "engine/core/Registry.h"
#include "game/bots/WorkerBotR.h"
#include "game/facilities/FishTankR.h"
#include "game/sealife/FishManagerR.h"

ENGINE_COMPONENT(WorkerManagerR);

void WorkerManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "workers", workers);
  engine::Field(v, "tanks", tanks);
  engine::Field(v, "fishManagers", fishManagers);
  engine::Field(v, "root", root);
  engine::Field(v, "divePoint", divePoint);
}
