/*
 * Plays a randomly picked clip each time a randomly drawn moment passes, starting with a delay
 * drawn in Awake.
 */
#include "game/flow/RandomSoundPlayerR.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/audio/AudioManager.h"

ENGINE_COMPONENT(RandomSoundPlayerR);

void RandomSoundPlayerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "minTimeDelay", minTimeDelay);
  engine::Field(v, "maxTimeDelay", maxTimeDelay);
  engine::Field(v, "soundClips", soundClips);
}

void RandomSoundPlayerR::Awake() { DrawNextTime(); }

void RandomSoundPlayerR::DrawNextTime() {
  nextPlayTime_ = world().time.time + world().random.Range(minTimeDelay, maxTimeDelay);
}

void RandomSoundPlayerR::Update() {
  if (world().time.time <= nextPlayTime_) return;
  // Redrawing comes before the checks, so an empty clip list or an absent audio manager skips one
  // turn instead of trying again every frame.
  DrawNextTime();
  if (soundClips.empty()) return;
  const auto& pick = soundClips[static_cast<size_t>(world().random.Range(0, static_cast<int>(soundClips.size())))];
  if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(pick.Shared());
}
