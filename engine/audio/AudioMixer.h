#pragma once
// AudioMixer: the mix's groups (Master, with Music and SFX under it) and their volume parameters
// in decibels, exposed by name ("MasterVolume", "MusicVolume", "SfxVolume").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  const std::string& volumeParameter() const { return parameter_; }
  float volumeDecibels() const { return decibels_; }
  std::string Path() const;  // "Master/Music"

 private:
  friend class AudioMixer;
  std::string name_;
  std::string parameter_;
  AudioMixerGroup* parent_ = nullptr;
  float decibels_ = 0;
};

class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80.0f;  // and below: silence
  static constexpr float kMaxDecibels = 20.0f;

  AudioMixer();  // Master, Master/Music, Master/SFX
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A group under `parent` (null: a new root) whose volume is exposed as `volumeParameter`.
  AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter);
  AudioMixerGroup* master() const { return groups_.front().get(); }
  AudioMixerGroup* FindGroup(std::string_view name) const;
  // Groups whose path contains `subPath`, in the order they were added.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

  // Values are kept within [kMinDecibels, kMaxDecibels]. False, with a log line, for a name
  // that no group exposes.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // The group's gain times its ancestors'; a null group is Master.
  float EffectiveGain(const AudioMixerGroup* group) const;

  static float DecibelsToGain(float decibels);
  static float GainToDecibels(float gain);

 private:
  AudioMixerGroup* ByParameter(std::string_view parameter) const;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
