#pragma once
// FishLockWorldR: the point over a creature that owns its lock badge (a FishLockR follower).
#include <string>

#include "foundation/follow/UIFollowPoint.h"
#include "game/sealife/FishLockR.h"

class FishLockWorldR : public KeloExtension::UI::UIFollowPoint<FishLockR> {
 public:
  // Spawns the badge if needed and shows the level on it.
  void Show(int lockLevel);
  // The badge back to its pool.
  void Hide() { DestroyFollower(); }
  bool IsShown() const { return HasFollower(); }
  // What the live badge shows; empty without one.
  std::string LevelText() const { return HasFollower() ? spawnedFollower->LevelText() : std::string(); }
};
