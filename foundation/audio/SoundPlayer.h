#pragma once
// SoundPlayer: a throttle for one clip, so that a sound asked for many times a second is heard
// at most once per delay (of real time).
#include <memory>

#include "engine/audio/AudioClip.h"

namespace KeloExtension {

class SoundPlayer {
 public:
  explicit SoundPlayer(float delay) : delayTime(delay) {}
  SoundPlayer& PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  SoundPlayer& SetTimeDelay(float delay) {
    delayTime = delay;
    return *this;
  }

  float lastTimePlaySound = 0;
  float delayTime;
};

}  // namespace KeloExtension
