/*
 * Records which creature occupies a spot and moves it there; the creature keeps its own reference
 * back, so both sides must be updated together.
 */
#include "game/seafloor/StaticMarinerContainerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/seafloor/StaticMarinerR.h"

ENGINE_COMPONENT(StaticMarinerContainerR);

void StaticMarinerContainerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "mariner", mariner); }

StaticMarinerR* StaticMarinerContainerR::Mariner() const { return mariner.Get(); }

void StaticMarinerContainerR::Store(StaticMarinerR* creature) {
  mariner = creature;
  if (creature) creature->transform()->SetPositionAndRotation(transform()->Position(), transform()->Rotation());
}
