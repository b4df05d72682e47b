/*
 * Drives the registered sources once per frame and passes the resulting voices to a backend.
 * OnFrameStart advances positions, then OnFrameEnd collects what is audible through the shared
 * mixer and publishes it. The system and its mixer are installed as world services, which is how
 * Of finds them. Sources are held as plain pointers and remove themselves when destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
  world_.AddSystem(this);
  world_.SetService<AudioSystem>(this);
  world_.SetService<AudioMixer>(&mixer_);
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system; with a null pointer their OnDestroy skips Unregister.
  for (AudioSource* s : sources_) s->system_ = nullptr;
  world_.RemoveSystem(this);
  // The services are cleared only if another system has not replaced this one.
  if (world_.GetService<AudioSystem>() == this) {
    world_.SetService<AudioSystem>(nullptr);
    world_.SetService<AudioMixer>(nullptr);
  }
}

AudioSystem& AudioSystem::Of(World& world) {
  if (AudioSystem* s = world.GetService<AudioSystem>()) return *s;
  return world.Emplace<AudioSystem>(world);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // A backend swapped in during a pause has to be told of it.
  if (paused_) backend_->SetPaused(true);
}

void AudioSystem::OnFrameStart() {
  if (paused_) return;
  const float dt = world_.time.unscaledDeltaTime;
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

void AudioSystem::OnFrameEnd() {
  std::vector<VoiceState> voices = CollectVoices();
  backend_->Publish(voices);
}  // what the backend gave back is freed here, on the main thread

void AudioSystem::OnPause(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

std::vector<VoiceState> AudioSystem::CollectVoices() const {
  std::vector<VoiceState> out;
  for (AudioSource* s : sources_)
    if (s->IsActiveAndEnabled()) s->CollectVoices(mixer_, out);
  // Sources are visited in registration order, but VoiceMixer::SetVoices needs ascending ids.
  std::sort(out.begin(), out.end(), [](const VoiceState& a, const VoiceState& b) { return a.id < b.id; });
  return out;
}

std::vector<float> AudioSystem::RenderOffline(int frames, int sampleRate, int channels) const {
  VoiceMixer mix(sampleRate, channels);
  std::vector<VoiceState> voices = CollectVoices();
  mix.SetVoices(voices);
  // Sized by the mixer's own channel count, which it limits to 8, not by the argument.
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * mix.channels());
  mix.Render(out.data(), std::max(0, frames));
  return out;
}

void AudioSystem::Register(AudioSource* source) {
  // A source listed twice would advance at double speed.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
