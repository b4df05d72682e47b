#pragma once
// ReleaseFishPointR: a spot at the water's edge where the player gives caught creatures back to the
// sea, one at a time, to the first sea pool that holds their kind.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/common/Caller.h"
#include "game/player/PlayerTriggers.h"

class FishManagerR;
class MarinerDataR;

class ReleaseFishPointR : public engine::Component,
                          public IPlayerEnterTrigger,
                          public IPlayerStayTrigger,
                          public IPlayerExitTrigger {
 public:
  static inline const std::string IS_RELEASED_FISH = "IS_RELEASED_FISH";
  static constexpr float EnterDelay = 0.5f;
  static constexpr float ReleaseJumpTime = 1;
  static constexpr float ReleaseJumpForce = 5;

  void VisitFields(engine::FieldVisitor& v) override;

  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerStay(PlayerR* player) override;
  void OnPlayerExit(PlayerR*) override {}
  // Some sea pool holds that kind (compared by ID).
  bool CanRelease(const MarinerDataR* data) const;
  static bool IsReleasedFish();

  KeloExtension::DelayCaller releaseCaller;
  engine::Ref<engine::Transform> releasePoint;
  // Left empty, every sea pool of the map (found once, before the first frame).
  std::vector<engine::Ref<FishManagerR>> fishManagers;

 protected:
  void Start() override;

 private:
  float timePlayerEnter = 0;
};
