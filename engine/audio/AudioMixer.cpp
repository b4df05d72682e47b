/*
 * Keeps a tree of volume groups and turns their decibel settings into linear gains. The
 * constructor builds the default tree, AddGroup extends it, and SetFloat and GetFloat reach a
 * group through its parameter name. EffectiveGain multiplies gains from a group up to its root, so
 * lowering a parent lowers everything under it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::string AudioMixerGroup::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

AudioMixer::AudioMixer() {
  // Master has to be added first: master() returns the front of the list.
  AudioMixerGroup* m = AddGroup("Master", nullptr, "MasterVolume");
  AddGroup("Music", m, "MusicVolume");
  AddGroup("SFX", m, "SfxVolume");
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter) {
  auto g = std::make_unique<AudioMixerGroup>();
  g->name_ = std::move(name);
  g->parent_ = parent;
  g->parameter_ = std::move(volumeParameter);
  // Each group has its own allocation, so pointers handed out or kept as parent_ stay valid when
  // the vector grows.
  groups_.push_back(std::move(g));
  return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (auto& g : groups_)
    if (g->name_ == name) return g.get();
  return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (auto& g : groups_)
    if (g->Path().find(subPath) != std::string::npos) out.push_back(g.get());
  return out;
}

AudioMixerGroup* AudioMixer::ByParameter(std::string_view parameter) const {
  // Without this, an empty name would match a group added with no parameter.
  if (parameter.empty()) return nullptr;
  for (auto& g : groups_)
    if (g->parameter_ == parameter) return g.get();
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  AudioMixerGroup* g = ByParameter(parameter);
  if (!g) {
    Log::Warning("[AudioMixer] no exposed parameter '" + std::string(parameter) + "'");
    return false;
  }
  // NaN is caught first because std::clamp would let it through.
  g->decibels_ = std::isnan(decibels) ? kMinDecibels : std::clamp(decibels, kMinDecibels, kMaxDecibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const AudioMixerGroup* g = ByParameter(parameter);
  if (!g) {
    Log::Warning("[AudioMixer] no exposed parameter '" + std::string(parameter) + "'");
    return false;
  }
  decibels = g->decibels_;
  return true;
}

float AudioMixer::EffectiveGain(const AudioMixerGroup* group) const {
  float gain = 1.0f;
  // A group at -20 dB under a Master at -20 dB gets 0.1 * 0.1 = 0.01.
  for (const AudioMixerGroup* g = group ? group : master(); g; g = g->parent_) gain *= DecibelsToGain(g->decibels_);
  return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > kMinDecibels)) return 0.0f;  // NaN too
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return kMinDecibels;
  return std::max(kMinDecibels, 20.0f * std::log10(gain));
}

}  // namespace engine
