#pragma once
// AudioSystem: the world's sound. Owns the mixer and the backend, moves the sources on at the
// start of each frame and hands the backend what is audible at its end.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
 public:
  explicit AudioSystem(World& world, std::unique_ptr<AudioBackend> backend = nullptr);  // null: silent
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The world's audio system; a silent one is made on first use.
  static AudioSystem& Of(World& world);

  AudioMixer& mixer() { return mixer_; }
  AudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: silent

  int Order() const override { return 100; }  // after input
  void OnFrameStart() override;
  void OnFrameEnd() override;
  void OnPause(bool paused) override;

  // What is audible now, sorted by voice.
  std::vector<VoiceState> CollectVoices() const;
  // The mix of what is audible now, as the device would hear its next `frames` frames
  // (interleaved). Sources do not move on.
  std::vector<float> RenderOffline(int frames, int sampleRate = 48000, int channels = 2) const;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  size_t SourceCount() const { return sources_.size(); }

 private:
  World& world_;
  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  bool paused_ = false;
};

}  // namespace engine
