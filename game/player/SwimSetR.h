/*
 * Holds the gear's parts and the state that decides what is visible: the level selects a fin set,
 * and the flags say whether it is shown and locked.
 */
#pragma once
// SwimSetR: the swim gear (fins per dive-style level, mask, wave effect, trail) shown at sea.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"

class PlayerR;

struct SwimSetLevel {
  std::vector<engine::Ref<engine::GameObject>> fins;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "fins", fins); }
};

class SwimSetR : public engine::Component {
 public:
  engine::Ref<engine::TrailRenderer> trail;
  engine::Ref<engine::GameObject> divingMask, waveParticle;
  // Indexed by currentLevel; SetUpgradeLevel hides the other sets.
  std::vector<SwimSetLevel> finSets;
  int currentLevel = 0;
  bool isActiving = false, isUpgrading = false;

  void Active(bool on);
  void SetUpgradeLevel(int level);
  void PlayUpgradeAnimation(float timeWait);
  void SetOwner(PlayerR* player) { owner_ = player; }
  PlayerR* owner() const { return owner_.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void ShowFins(int level, bool on);
  // Set by PlayerR during Init and used to reach the animator for the upgrade show.
  engine::Ref<PlayerR> owner_;
};
