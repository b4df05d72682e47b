/*
 * Resamples voices to the output rate and sums them into interleaved floats, remembering each
 * voice's position and last gain between calls. SetVoices swaps in a new list and carries that
 * state over for ids already playing; Render then mixes and moves the positions on. Neither takes
 * a lock, so the owner must keep the two from overlapping.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

uint64_t NextVoiceId() {
  // Ids start at 1, leaving 0 as the unset default. They need only be unique and increasing, so
  // relaxed ordering is enough.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The limit of 8 channels matches the fixed channel map in Render.
VoiceMixer::VoiceMixer(int sampleRate, int channels)
    : rate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 8)) {}

void VoiceMixer::SetVoices(std::vector<VoiceState>& voices) {
  // Both lists are sorted by id: one merge pass carries positions and heard gains over. No
  // allocation here: this runs on the device's thread.
  size_t j = 0;
  // With ids 3 and 5 playing and 5 and 9 coming in, 5 continues, 9 starts at its own position and
  // 3 is dropped.
  for (VoiceState& incoming : voices) {
    while (j < voices_.size() && voices_[j].id < incoming.id) ++j;
    if (j < voices_.size() && voices_[j].id == incoming.id) {
      incoming.position = voices_[j].position;
      incoming.heard = voices_[j].heard;
    }
  }
  voices_.swap(voices);
}

void VoiceMixer::Render(float* out, int frames) {
  const int C = channels_;
  std::fill(out, out + static_cast<size_t>(frames) * C, 0.0f);
  if (frames <= 0) return;
  for (VoiceState& voice : voices_) {
    const AudioClip* clip = voice.clip.get();
    const float target = voice.gain;
    // A continuing voice slides from its last gain across the buffer, as a sudden jump would
    // click. A new one starts at full gain.
    const float start = voice.heard < 0 ? target : voice.heard;
    voice.heard = target;
    if (!clip || clip->samples() == 0) continue;
    const double n = clip->samples();
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves by 0.5.
    const double step = static_cast<double>(clip->frequency()) / rate_ * std::max(0.0f, voice.pitch);
    if (!voice.loop && voice.position >= n) continue;
    if (start <= 0.0f && target <= 0.0f) {  // inaudible: only move it on
      voice.position += step * frames;
      if (voice.loop) voice.position = std::fmod(voice.position, n);
      continue;
    }
    const int cc = clip->channels();
    const int16_t* pcm = clip->data();
    const int last = clip->samples() - 1;
    const float ramp = (target - start) / frames;
    int source[8];  // the clip channel each output channel plays
    // Clip channels repeat to fill the output: stereo on four channels plays 0, 1, 0, 1.
    for (int k = 0; k < C; ++k) source[k] = k % cc;
    const bool downmix = C == 1 && cc > 1;
    double pos = voice.position;
    constexpr float kScale = 1.0f / 32768.0f;
    for (int f = 0; f < frames; ++f) {
      if (pos >= n) {
        if (!voice.loop) break;
        pos = std::fmod(pos, n);
      }
      const int i0 = static_cast<int>(pos);
      // The last frame blends into the first when looping, and otherwise into itself, so no read
      // passes the end.
      const int i1 = i0 < last ? i0 + 1 : (voice.loop ? 0 : last);
      const float t = static_cast<float>(pos - i0);
      const float g = (start + ramp * f) * kScale;
      const int16_t* a = pcm + static_cast<size_t>(i0) * cc;
      const int16_t* b = pcm + static_cast<size_t>(i1) * cc;
      float* o = out + static_cast<size_t>(f) * C;
      if (cc == 1) {
        const float v = (a[0] + (b[0] - a[0]) * t) * g;
        for (int k = 0; k < C; ++k) o[k] += v;
      } else if (downmix) {
        float sum = 0;
        for (int k = 0; k < cc; ++k) sum += a[k] + (b[k] - a[k]) * t;
        o[0] += sum / cc * g;
      } else {
        for (int k = 0; k < C; ++k) o[k] += (a[source[k]] + (b[source[k]] - a[source[k]]) * t) * g;
      }
      pos += step;
    }
    voice.position = pos;
  }
  // Limited only after all voices are summed, since together they can exceed full scale.
  for (size_t i = 0, total = static_cast<size_t>(frames) * C; i < total; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
