/*
 * Builds clips through factory functions that either return a complete clip or null. Float samples
 * are converted to 16 bits and passed to FromPcm16, which checks the layout before it creates
 * anything. Silent skips that check and keeps the default layout with no samples. Each clip made
 * gets a new id.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
uint64_t NextClipId() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough, since ids need only differ between threads and guard no other data.
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool ValidLayout(const std::string& name, size_t count, int channels, int frequency) {
  if (channels < 1 || channels > 8 || frequency < 1 || frequency > 384000) {
    Log::Error("[AudioClip] '" + name + "': " + std::to_string(channels) + " channels at " +
               std::to_string(frequency) + " Hz is not a playable layout");
    return false;
  }
  // Reached only with at least one channel, so the remainder never divides by zero. Seven samples
  // in stereo would leave half a frame and are refused.
  if (count % static_cast<size_t>(channels) != 0) {
    Log::Error("[AudioClip] '" + name + "': " + std::to_string(count) + " samples do not split into " +
               std::to_string(channels) + " channels");
    return false;
  }
  return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels,
                                                int frequency) {
  if (!ValidLayout(name, interleaved.size(), channels, frequency)) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  // Counted before the samples are moved out below; 600 stereo samples make 300 frames.
  clip->frames_ = static_cast<int>(interleaved.size() / channels);
  clip->pcm_ = std::move(interleaved);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->id_ = NextClipId();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                  int frequency) {
  std::vector<int16_t> pcm(interleaved.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    // NaN and infinity become silence, as clamp would let NaN through to the integer conversion.
    const float s = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return FromPcm16(std::move(name), std::move(pcm), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->id_ = NextClipId();
  clip->placeholder_ = true;
  return clip;
}

}  // namespace engine
