#pragma once
// VoiceMixer: adds the playing voices into an output buffer. The device's thread owns one; the
// main thread hands it a fresh voice list each frame and gets the old one back to free.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound being heard: a source's clip or one of its one-shots.
struct VoiceState {
  uint64_t id = 0;  // a new id means "start from `position`"
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // in clip frames
  float gain = 1;       // source volume times the group's effective gain
  float pitch = 1;
  bool loop = false;
  float heard = -1;  // the mixer's: gain it last rendered with (negative: not yet)
};

uint64_t NextVoiceId();

class VoiceMixer {
 public:
  VoiceMixer(int sampleRate, int channels);
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }

  // `voices` must be sorted by id. Voices already playing keep their own position and ramp to
  // the new gain; `voices` receives the previous list.
  void SetVoices(std::vector<VoiceState>& voices);
  // Writes `frames` interleaved frames (overwriting `out`) and moves the voices on.
  void Render(float* out, int frames);
  const std::vector<VoiceState>& voices() const { return voices_; }

 private:
  int rate_;
  int channels_;
  std::vector<VoiceState> voices_;
};

}  // namespace engine
