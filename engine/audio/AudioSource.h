#pragma once
// AudioSource: plays a clip (looped or once) and one-shots into a mixer group. Its playback time
// follows the engine's frames in real time, so a run without a device behaves as one with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> clip;
  std::string outputAudioMixerGroup;  // a group of the mixer by name; empty: Master
  bool playOnAwake = true;            // plays each time it is enabled
  bool loop = false;
  bool mute = false;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;  // kept for the content; everything is heard in 2D

  void VisitFields(FieldVisitor& v) override;

  void SetClip(std::shared_ptr<AudioClip> c) { clip = AssetRef<AudioClip>(std::move(c)); }
  void SetOutputAudioMixerGroup(const AudioMixerGroup* group);

  // From the start, or from the time set while stopped.
  void Play();
  void Pause();
  void UnPause();
  // Silences the clip and the one-shots; the time goes back to 0.
  void Stop();
  // Plays `c` once over whatever plays, without touching the time or isPlaying.
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

  // False once a clip that does not loop has reached its end; its time then equals its length.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return paused_; }
  float time() const;  // seconds into the clip
  void SetTime(float seconds);
  int timeSamples() const { return static_cast<int>(position_); }
  float length() const;  // of the clip; 0 without one
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // The audio system's frame: moves playback on by `realDelta` seconds.
  void Advance(float realDelta);
  // Appends what is audible now, at the gains `mixer` gives.
  void CollectVoices(const AudioMixer& mixer, std::vector<VoiceState>& out) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
    uint64_t voice = 0;
  };
  void Register();
  const AudioMixerGroup* ResolveGroup(const AudioMixer& mixer) const;

  State state_ = State::Stopped;
  std::shared_ptr<const AudioClip> playing_;  // the clip Play started; another clip set stops it
  double position_ = 0;                       // in clip frames
  uint64_t voice_ = 0;
  bool paused_ = false;  // the clip and the one-shots
  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;
  mutable std::string warnedGroup_;  // the unknown group name already reported
};

}  // namespace engine
