// The autopilot's visits to vehicle points: a borrowed ride is faster and catches sooner, and it
// costs only an ad, so a sensible player takes one whenever it rides its plain default.
#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerR.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/vehicles/PlayerVehicleManagerR.h"
#include "services/ads/AdManager.h"

namespace app {

bool Autopilot::PickVehiclePoint(PlayerR& player) {
  PlayerVehicleManagerR* rides = player.VehicleManager();
  AdManager* ads = AdManager::Ins();
  if (!rides || !ads || !ads->IsLoadedRV()) return false;
  for (GetRandomVehiclePointR* point : world_.FindObjectsOfType<GetRandomVehiclePointR>()) {
    if (!point->IsUnlocked() || !point->Offered() || Avoided(point)) continue;
    if (rides->GetUsingVehicle(point->type) != rides->GetDefaultVehicle(point->type)) continue;  // on a loan already
    const engine::Vector3 to = point->transform()->Position() - player.transform()->Position();
    if (goal_ != Goal::Ride && glm::length(engine::Vector2(to.x, to.z)) > kVehiclePointReach) continue;
    StandOn(Goal::Ride, *point, 0.5f);
    // Paid or cut short, the ad has had its turn: the point waits a while either way.
    if (TapOfferBubble(point->Bubble())) avoidUntil_[point] = world_.time.time + kVehiclePointRest;
    return true;
  }
  return false;
}

}  // namespace app
