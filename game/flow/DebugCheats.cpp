/*
 * Registers named cheat actions on the debug console. The map, tank and game managers are looked
 * up when an action runs, not when it is added, so those actions do nothing while their manager is
 * absent.
 */
#include "game/flow/DebugCheats.h"

#include "game/facilities/FishTankR.h"
#include "game/facilities/TankManagerR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/GameManagerR.h"
#include "game/screens/InventoryGUIR.h"
#include "services/debug/SROptions.h"

namespace DebugCheats {

void AddTo(SROptions& options) {
  options.AddAction("AddMoney", [] { InventoryGUIR::Earn(1000000); });
  options.AddAction("AddPearl", [] {
    if (auto* map = AquariumManagerR::Ins()) map->AddPearl();
  });
  options.AddAction("AddPipe", [] {
    if (auto* map = AquariumManagerR::Ins()) map->AddPipe();
  });
  // Skips the level gate and the countdown, but does nothing while brokenTank is set.
  options.AddAction("TestBreak", [] {
    if (auto* tanks = TankManagerR::Ins()) tanks->TestBreak();
  });
  options.AddAction("TurnOnCheat", [] {
    if (auto* gm = GameManagerR::Ins()) gm->TurnOnCheat();
  });
}

}  // namespace DebugCheats
