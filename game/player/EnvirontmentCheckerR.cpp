/*
 * Casts rays straight down and turns the hits into ground, sea and air flags with enter, stay and
 * exit events. Ground and sea are probed first because the air state is worked out from their
 * flags: it means being on neither.
 */
#include "game/player/EnvirontmentCheckerR.h"

#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

ENGINE_COMPONENT(EnvirontmentCheckerR);

namespace {

// Handlers see the flag of the previous frame: it is stored only after they ran.
void Probe(bool& flag, bool hit, engine::Event<>& onEnter, engine::Event<>& onStay, engine::Event<>& onExit) {
  // The first frame of contact raises both enter and stay; the first frame without it raises exit
  // alone.
  if (hit) {
    if (!flag) onEnter();
    onStay();
  } else if (flag) {
    onExit();
  }
  flag = hit;
}

}  // namespace

void EnvirontmentCheckerR::Check() {
  const engine::Vector3 origin = (raycastPoint ? raycastPoint.Get() : transform())->Position();
  const engine::Vector3 down(0.0f, -1.0f, 0.0f);
  if (canCheckGround)
    Probe(IsOnGround, engine::Physics::Raycast(origin, down, raycastDistance, static_cast<uint32_t>(groundLayerMask)),
          OnEnterGround, OnGround, OnExitGround);
  if (canCheckSea)
    Probe(IsOnSea, engine::Physics::Raycast(origin, down, raycastDistance, static_cast<uint32_t>(seaLayerMask)),
          OnEnterSea, OnSea, OnExitSea);
  if (canCheckAir) {
    // A probe that is switched off leaves its flag at the last value, and that value still counts
    // here.
    const bool air = !IsOnGround && !IsOnSea;
    if (air) {
      // Unlike in Probe, the flag changes before the events, so air handlers already see the new
      // state.
      if (!IsOnAir) {
        IsOnAir = true;
        OnEnterAir();
      }
      OnAir();
    } else if (IsOnAir) {
      IsOnAir = false;
      OnExitAir();
    }
  }
}

void EnvirontmentCheckerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "raycastPoint", raycastPoint);
  engine::Field(v, "canCheckGround", canCheckGround);
  engine::Field(v, "canCheckSea", canCheckSea);
  engine::Field(v, "canCheckAir", canCheckAir);
  engine::Field(v, "groundLayerMask", groundLayerMask);
  engine::Field(v, "seaLayerMask", seaLayerMask);
  engine::Field(v, "raycastDistance", raycastDistance);
}
