#pragma once
// Clips made in code for the audio tests.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// `seconds` of a constant level (a level the mix must reproduce exactly).
inline std::shared_ptr<engine::AudioClip> Level(float seconds, float level = 0.5f, int rate = 8000, int channels = 1) {
  std::vector<float> s(static_cast<size_t>(seconds * rate) * channels, level);
  return engine::AudioClip::FromSamples("level", s, channels, rate);
}

// Frame i holds i / frames: the value heard tells where in the clip playback is.
inline std::shared_ptr<engine::AudioClip> Ramp(int frames, int rate = 48000) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / frames;
  return engine::AudioClip::FromSamples("ramp", s, 1, rate);
}

}  // namespace audiotest
