// The autopilot's sea-floor dives and boat trips, through the stick only.
#include <algorithm>
#include <limits>
#include <string>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/MarinerDataR.h"
#include "game/seafloor/StaticMarinerR.h"
#include "game/sealife/FishR.h"
#include "game/ship/GetShipPointR.h"
#include "game/ship/ShipDockPointR.h"
#include "game/ship/ShipR.h"

namespace app {

namespace {

const engine::LogChannel kLog("[Autopilot]");

// A sea-floor creature this close is worth the detour, at most once in a while: the zones come
// first, and a dive costs the time of a few catches.
constexpr float kSeaFloorReach = 12;
constexpr double kNearDiveEvery = 30;
// Between two dives for the nearest sea-floor creature wherever it lies.
constexpr double kFarDiveEvery = 150;
// Between two boat trips, and the longest a trip lasts before it heads home.
constexpr double kBoatTripEvery = 240;
constexpr double kTripLength = 60;
constexpr float kClearOfBerth = 6;

float Flat(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(engine::Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool Autopilot::PickSeaFloor(PlayerR& player) {
  const double now = world_.time.time;
  if (player.isDeepDiving) {
    if (!diveSeen_) {
      diveSeen_ = true;
      ++dives_;
      nextNearDive_ = now + kNearDiveEvery;
      nextFarDive_ = now + kFarDiveEvery;
      kLog.Info("dives (t=" + std::to_string(now) + ")");
    }
    SetGoal(Goal::Dive, target_);
    return true;
  }
  diveSeen_ = false;
  if (now < nextNearDive_) return false;
  const engine::Vector3 at = player.transform()->Position();
  StaticMarinerR* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (StaticMarinerR* m : world_.FindObjectsOfType<StaticMarinerR>()) {
    if (!m->IsActiving() || m->IsInPool() || Avoided(m)) continue;
    const float d = Flat(at, m->transform()->Position());
    if ((d < kSeaFloorReach || now >= nextFarDive_) && d < bestDistance) {
      bestDistance = d;
      best = m;
    }
  }
  if (!best) return false;
  // The point fills only while the player stays on it.
  StandOn(Goal::Dive, *best);
  return true;
}

bool Autopilot::KeepSeaGoal(PlayerR& player) {
  tripStartedAt_ = -1;  // ashore: the next time the boat is out is a new trip
  if (player.isDeepDiving) return PickSeaFloor(player);
  if (goal_ == Goal::Dive) {
    for (StaticMarinerR* m : world_.FindObjectsOfType<StaticMarinerR>())
      if (m == target_.id && m->IsActiving() && !Avoided(m)) return true;
  } else if (goal_ == Goal::Sail && world_.time.time >= nextBoatTrip_) {
    for (GetShipPointR* point : world_.FindObjectsOfType<GetShipPointR>())
      if (point == target_.id && point->ship && !point->ship->IsActiving && !Avoided(point)) return true;
  }
  return false;
}

bool Autopilot::PickBoat(PlayerR& player) {
  if (world_.time.time < nextBoatTrip_) return false;
  if (!Buyers().empty()) return false;  // buyers in the shop would wait out the whole trip
  const BagDataR* bag = player.MainBagData();
  if (!bag || bag->Capacity() <= 0 || bag->GetCount() * 2 > bag->Capacity()) return false;  // the trip fills a bag at most half full
  for (GetShipPointR* point : world_.FindObjectsOfType<GetShipPointR>()) {
    if (!point->IsUnlocked() || !point->ship || point->ship->IsActiving || Avoided(point)) continue;
    Target t;
    t.position = point->transform()->Position();
    t.arriveRadius = 0.3f;
    t.id = point;
    SetGoal(Goal::Sail, t);
    return true;
  }
  return false;
}

bool Autopilot::OnBoat() {
  for (ShipR* s : world_.FindObjectsOfType<ShipR>())
    if (s->IsActiving) return true;
  return false;
}

bool Autopilot::SailShip(engine::Input& input) {
  ShipR* ship = nullptr;
  for (ShipR* s : world_.FindObjectsOfType<ShipR>())
    if (s->IsActiving) ship = s;
  if (!ship) {
    if (tripStartedAt_ >= 0) goal_ = Goal::Wait;  // ashore again: choose afresh
    tripStartedAt_ = -1;
    return false;
  }
  const double now = world_.time.time;
  if (tripStartedAt_ < 0) {
    tripStartedAt_ = now;
    leftBerth_ = false;
    ++trips_;
    nextBoatTrip_ = now + kBoatTripEvery;
    kLog.Info("takes the boat out (t=" + std::to_string(now) + ")");
  }
  goal_ = Goal::Sail;
  const engine::Vector3 at = ship->transform()->Position();
  const BagDataR* bag = ship->MainBagData();
  const bool homeward = !bag || !bag->CanGet() || now - tripStartedAt_ > kTripLength;
  std::optional<engine::Vector3> to;
  if (!homeward) {
    float bestDistance = std::numeric_limits<float>::max();
    for (FishR* fish : world_.FindObjectsOfType<FishR>()) {
      const MarinerDataR* kind = fish->Data();
      if (!fish->IsFree() || !kind || !kind->CanCatch()) continue;
      const float d = Flat(at, fish->transform()->Position());
      if (d < bestDistance) {
        bestDistance = d;
        to = fish->transform()->Position();
      }
    }
  }
  if (!to) {
    for (ShipDockPointR* dock : world_.FindObjectsOfType<ShipDockPointR>()) {
      if (dock->mainShip.Get() != ship) continue;
      const engine::Vector3 berth = dock->transform()->Position();
      if (Flat(at, berth) > kClearOfBerth) leftBerth_ = true;
      // The dock takes a boat coming in: one that never left sails out first.
      to = leftBerth_ ? berth : berth + engine::Vector3(0, 0, 2 * kClearOfBerth);
    }
  }
  engine::Vector2 stick(0, 0);
  if (to) {
    const engine::Vector2 d(to->x - at.x, to->z - at.z);
    if (glm::length(d) > 0.3f) stick = d / glm::length(d);
  }
  input.SetScriptedJoystick(glm::round(stick * kStickSteps) / kStickSteps);
  return true;
}

}  // namespace app
