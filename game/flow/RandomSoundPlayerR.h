#pragma once
// RandomSoundPlayerR: an ambient voice — one of its clips as an effect, at random intervals.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class RandomSoundPlayerR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  float minTimeDelay = 5;
  float maxTimeDelay = 10;
  std::vector<engine::AssetRef<engine::AudioClip>> soundClips;

  // Game time of the next clip.
  double NextPlayTime() const { return nextPlayTime_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void DrawNextTime();

  double nextPlayTime_ = 0;
};
