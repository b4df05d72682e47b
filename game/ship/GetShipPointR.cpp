/*
 * Hands control from the player on foot to the boat: the full gauge and the plain walk-on both end
 * in GetBonus, which checks the state, swaps who is active, moves the bag across and tells the
 * dock whom to bring back.
 */
#include "game/ship/GetShipPointR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"
#include "game/ship/ShipDockPointR.h"
#include "game/ship/ShipR.h"

ENGINE_COMPONENT(GetShipPointR);

void GetShipPointR::VisitFields(engine::FieldVisitor& v) {
  BaseInteractionPointR::VisitFields(v);
  engine::Field(v, "title", title);
  engine::Field(v, "ship", ship);
  engine::Field(v, "dockPoint", dockPoint);
  engine::Field(v, "progressPoint", progressPoint);
}

void GetShipPointR::Awake() {
  BaseInteractionPointR::Awake();
  if (ProgressPointR* p = progressPoint.Get())
    progressSub_ = p->OnCompleteProgress.Listen([this](PlayerR* player) {
      if (player && IsUnlocked()) GetBonus(player);
    });
}

void GetShipPointR::OnPlayerEnter(PlayerR* player) {
  // A player still standing still where the map put it has not walked onto the point.
  if (!progressPoint && player && player->isStartedWalk && IsUnlocked()) GetBonus(player);
}

void GetShipPointR::GetBonus(PlayerR* player) {
  ShipR* boat = ship.Get();
  if (!player || !boat || boat->IsActiving || player->isDeepDiving) return;
  if (!dockPoint) engine::Log::Warning("[GetShipPointR] " + gameObject()->Path() + ": no dockPoint; the trip cannot end");
  player->Active(false, false);
  boat->Active(true, true);
  // BonusCapacity works on the boat's current bag, so the bag has to be set first; CheckMax comes
  // last, after the places are added.
  boat->SetMainBag(player->MainBagData());
  boat->BonusCapacity();
  boat->CheckMax();
  if (ShipDockPointR* dock = dockPoint.Get()) dock->SetPlayer(player);
}
