/*
 * Switches the swim gear as one unit and shows the fins of the current level. An upgrade show
 * forces the gear on for a while, during which Active is ignored.
 */
#include "game/player/SwimSetR.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(SwimSetR);

void SwimSetR::ShowFins(int level, bool on) {
  if (level < 0 || level >= static_cast<int>(finSets.size())) return;
  for (auto& fin : finSets[level].fins)
    if (fin) fin->SetActive(on);
}

void SwimSetR::Active(bool on) {
  if (isUpgrading) return;  // the upgrade show keeps the gear on until it ends
  isActiving = on;
  ShowFins(currentLevel, on);
  if (trail) trail->emitting = on;
  if (divingMask) divingMask->SetActive(on);
  if (waveParticle) waveParticle->SetActive(on);
}

void SwimSetR::SetUpgradeLevel(int level) {
  for (int i = 0; i < static_cast<int>(finSets.size()); ++i) ShowFins(i, false);
  // With three sets, level 5 becomes 2 and -1 becomes 0. With no sets the result is 0, which
  // ShowFins rejects.
  currentLevel = std::max(0, std::min(level, static_cast<int>(finSets.size()) - 1));
  if (isActiving) ShowFins(currentLevel, true);
}

void SwimSetR::PlayUpgradeAnimation(float timeWait) {
  // Must come before the flag, which would make Active return early; the delayed call clears the
  // flag first for the same reason.
  Active(true);
  isUpgrading = true;
  if (PlayerR* p = owner_.Get())
    if (p->AnimationController()) p->AnimationController()->PlayUpgradeFinAnim();
  engine::Tweens::DelayedCall(timeWait, [this] {
    isUpgrading = false;
    Active(false);
  }, true).SetLink(this);
}

void SwimSetR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "trail", trail);
  engine::Field(v, "divingMask", divingMask);
  engine::Field(v, "waveParticle", waveParticle);
  engine::Field(v, "finSets", finSets);
}
