#pragma once
// GetShipPointR: the boat's point on shore. The player who stays on it until its gauge is full
// (or, without a gauge, who walks onto it) takes the boat out: the player is hidden, the boat
// becomes the fisherman with the player's bag and its extra places.
#include <string>

#include "engine/core/Ref.h"
#include "game/facilities/BaseInteractionPointR.h"
#include "game/facilities/ProgressPointR.h"

class ShipR;
class ShipDockPointR;

class GetShipPointR : public BaseInteractionPointR {
 public:
  std::string title = "Boat";
  engine::Ref<ShipR> ship;
  engine::Ref<ShipDockPointR> dockPoint;
  // A player only passing by on the way to the sea is not taken aboard.
  engine::Ref<ProgressPointR> progressPoint;

  void OnPlayerEnter(PlayerR* player) override;
  // The trip starts; nothing happens while the boat is already out.
  void GetBonus(PlayerR* player);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  engine::Subscription progressSub_;
};
