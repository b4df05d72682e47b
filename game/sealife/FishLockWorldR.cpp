/*
 * Passes the lock level on to the badge, doing nothing when Follower returns none.
 */
#include "game/sealife/FishLockWorldR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(FishLockWorldR);

void FishLockWorldR::Show(int lockLevel) {
  if (FishLockR* badge = Follower()) badge->SetLevel(lockLevel);
}
