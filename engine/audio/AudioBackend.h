#pragma once
// AudioBackend: where the mix goes. The SDL one feeds the sound device; the null one is for
// headless runs and machines without a device, and mixes nothing.
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // The voices to hear from now on (sorted by id). `voices` receives a list for the caller to
  // free, so that clips are never released on the device's thread.
  virtual void Publish(std::vector<VoiceState>& voices) = 0;
  virtual void SetPaused(bool) {}
};

class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
  void Publish(std::vector<VoiceState>& voices) override { voices.clear(); }
};

// Headless: the null backend. Otherwise the sound device, or, when there is none, one log line
// and the null backend.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace engine
