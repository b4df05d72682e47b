#include "engine/audio/SdlAudioBackend.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
void ReportNoDevice(const std::string& reason) {
  Log::Warning("[Audio] no sound device, running silent (" + reason + ")");
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportNoDevice(SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for effects, long enough not to starve
  want.callback = &SdlAudioBackend::Callback;
  // The callback reads `userdata` only after the device is unpaused, when the object exists.
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(0, want.freq, want.channels));
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    ReportNoDevice(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->device_ = device;
  backend->mixer_ = VoiceMixer(have.freq, want.channels);
  Log::Info(std::string("[Audio] playing on '") + SDL_GetCurrentAudioDriver() + "' at " + std::to_string(have.freq) +
            " Hz");
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend(SDL_AudioDeviceID device, int rate, int channels)
    : device_(device), mixer_(rate, channels) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Publish(std::vector<VoiceState>& voices) {
  std::lock_guard lock(mutex_);
  pending_.swap(voices);  // `voices` now holds what the device thread gave back, freed by the caller
  hasPending_ = true;
}

void SdlAudioBackend::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int len) {
  auto* b = static_cast<SdlAudioBackend*>(self);
  // Never wait for the main thread: if it is publishing right now, take its list next time.
  if (b->mutex_.try_lock()) {
    if (b->hasPending_) {
      b->mixer_.SetVoices(b->pending_);
      b->hasPending_ = false;
    }
    b->mutex_.unlock();
  }
  const int frames = len / static_cast<int>(sizeof(float) * b->mixer_.channels());
  b->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
  if (!headless)
    if (auto sdl = SdlAudioBackend::Open()) return sdl;
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
