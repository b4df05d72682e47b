#pragma once
// ShipDockPointR: the berth. Sailing the boat into its volume ends the trip: the boat gives up
// its extra bag places and glides onto the dock, and the player steps ashore with the bag.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerReceiver.h"

class PlayerR;
class ShipR;

class ShipDockPointR : public engine::Component, public engine::ITriggerReceiver {
 public:
  engine::Ref<ShipR> mainShip;
  engine::Ref<PlayerR> player;
  engine::Ref<engine::Collider> mainCollider;
  // Where the player steps ashore; left empty, the player comes back where it boarded.
  engine::Ref<engine::Transform> playerExitPoint;

  void SetPlayer(PlayerR* p);
  // Ends a trip of that collider's boat; anything but the active main ship is ignored.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider&) override {}

  void VisitFields(engine::FieldVisitor& v) override;
};
