#pragma once
// AudioClip: a decoded sound (16-bit PCM, interleaved) shared by every source that plays it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A clip made in code (generated sounds, tests); samples are interleaved, clamped to [-1, 1].
  // Null, with a log line, when the layout is impossible.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                int frequency);
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels,
                                              int frequency);
  // Zero length and silent: stands in for a clip that could not be loaded, so callers go on.
  static std::shared_ptr<AudioClip> Silent(std::string name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return frames_; }  // per channel
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
  bool placeholder() const { return placeholder_; }
  // Unique per clip, for code that keys tables by clip.
  uint64_t InstanceId() const { return id_; }

  const int16_t* data() const { return pcm_.data(); }
  float Sample(int frame, int channel) const {
    return pcm_[static_cast<size_t>(frame) * channels_ + channel] * (1.0f / 32768.0f);
  }

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<int16_t> pcm_;
  int channels_ = 1;
  int frequency_ = 44100;
  int frames_ = 0;
  uint64_t id_ = 0;
  bool placeholder_ = false;
};

}  // namespace engine
