#pragma once
// SdlAudioBackend: plays the mix on the default sound device through SDL's audio callback.
#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Null, with one log line, when no device opens.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  const char* Name() const override { return "sdl"; }
  void Publish(std::vector<VoiceState>& voices) override;
  void SetPaused(bool paused) override;
  int sampleRate() const { return mixer_.sampleRate(); }
  int channels() const { return mixer_.channels(); }

 private:
  SdlAudioBackend(SDL_AudioDeviceID device, int rate, int channels);
  static void Callback(void* self, Uint8* stream, int len);

  SDL_AudioDeviceID device_;
  VoiceMixer mixer_;  // the device thread's
  std::mutex mutex_;  // guards pending_ and hasPending_; the device thread only tries it
  std::vector<VoiceState> pending_;
  bool hasPending_ = false;
};

}  // namespace engine
