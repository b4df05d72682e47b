#include "game/ship/ShipDockPointR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/CharacterBody.h"
#include "game/player/PlayerR.h"
#include "game/ship/ShipR.h"

ENGINE_COMPONENT(ShipDockPointR);

void ShipDockPointR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainShip", mainShip);
  engine::Field(v, "mainCollider", mainCollider);
  engine::Field(v, "playerExitPoint", playerExitPoint);
}

void ShipDockPointR::SetPlayer(PlayerR* p) { player = p; }

void ShipDockPointR::OnTriggerEnter(engine::Collider& other) {
  // The boat's own body only: its catch volume, switched on as a trip starts at the berth,
  // would end the trip at once.
  ShipR* ship = other.GetComponent<ShipR>();
  if (!ship || !ship->IsActiving || ship != mainShip.Get()) return;
  if (PlayerR* p = player.Get()) {
    if (engine::Transform* exit = playerExitPoint.Get()) {
      if (auto* body = p->GetComponent<engine::CharacterBody>()) body->Teleport(exit->Position());
      p->transform()->SetPosition(exit->Position());
    }
    p->Active(true, true);
  }
  ship->Active(false, true);
  ship->RemoveBonusCapacity();
  ship->SetMainBag(nullptr);
  ship->SetDock(transform());
}
