/*
 * Tracks one clip and its overlapping one-shots as positions in clip frames, without producing
 * samples. Play and PlayOneShot start sounds, Advance moves them on by real time, and
 * CollectVoices describes the audible ones for the mixer. A fresh voice id makes the mixer start
 * at the position given here, while under an unchanged id it keeps its own. The source registers
 * itself with the world's AudioSystem, which calls Advance and CollectVoices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

void AudioSource::VisitFields(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "outputAudioMixerGroup", outputAudioMixerGroup);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "loop", loop);
  Field(v, "mute", mute);
  Field(v, "volume", volume);
  Field(v, "pitch", pitch);
  Field(v, "spatialBlend", spatialBlend);
}

// Only the name is stored; ResolveGroup looks it up whenever voices are collected. Null leaves it
// empty, which means Master.
void AudioSource::SetOutputAudioMixerGroup(const AudioMixerGroup* group) {
  outputAudioMixerGroup = group ? group->name() : std::string();
}

void AudioSource::Register() {
  // Play and PlayOneShot come here as well as Awake, so repeated calls must do nothing.
  if (system_) return;
  system_ = &AudioSystem::Of(world());
  system_->Register(this);
}

void AudioSource::Awake() { Register(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (system_) system_->Unregister(this);
  // The system's destructor clears this pointer too, so either side can be destroyed first.
  system_ = nullptr;
}

void AudioSource::Play() {
  std::shared_ptr<const AudioClip> c = clip.Shared();
  if (!c) {
    Stop();
    return;
  }
  // A playing or paused clip restarts. A stopped one keeps the time given to SetTime, unless that
  // is at the end, where a finished clip also rests.
  if (state_ != State::Stopped || position_ >= c->samples()) position_ = 0;
  position_ = std::min(position_, static_cast<double>(c->samples()));
  playing_ = std::move(c);
  state_ = State::Playing;
  paused_ = false;
  // Without a new id the mixer would carry on from its old position instead of restarting.
  voice_ = NextVoiceId();
  Register();
}

void AudioSource::Pause() {
  // Set even when no clip plays, because it also holds back the one-shots.
  paused_ = true;
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  paused_ = false;
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  paused_ = false;
  playing_.reset();
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c || c->samples() == 0) return;
  // A runaway caller must not grow the list without bound: the oldest gives way.
  constexpr size_t kMaxOneShots = 32;
  if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({std::move(c), 0.0, std::max(0.0f, volumeScale), NextVoiceId()});
  Register();
}

float AudioSource::time() const {
  const AudioClip* c = playing_ ? playing_.get() : clip.Get();
  return c && c->frequency() > 0 ? static_cast<float>(position_ / c->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = playing_ ? playing_.get() : clip.Get();
  if (!c || !std::isfinite(seconds)) return;
  // 1.5 s into a 44100 Hz clip is frame 66150; times outside the clip land on its start or end.
  position_ = std::clamp(static_cast<double>(seconds) * c->frequency(), 0.0, static_cast<double>(c->samples()));
  if (state_ == State::Playing) voice_ = NextVoiceId();  // the device jumps there too
}

float AudioSource::length() const {
  const AudioClip* c = clip.Get();
  return c ? c->length() : 0.0f;
}

void AudioSource::Advance(float realDelta) {
  if (paused_) return;
  // A negative pitch counts as 0, so playback stands still rather than running backwards.
  const double rate = std::max(0.0f, pitch);
  if (state_ == State::Playing) {
    if (clip.Get() != playing_.get()) {
      // Another clip was set while this one played: like a stop.
      state_ = State::Stopped;
      playing_.reset();
      position_ = 0;
    } else {
      const double n = playing_->samples();
      position_ += realDelta * playing_->frequency() * rate;
      if (position_ >= n) {
        if (loop && n > 0) {
          // The overshoot is kept so that loops stay in time: frame 1030 of a 1000-frame clip
          // becomes 30.
          position_ = std::fmod(position_, n);
        } else {
          position_ = n;  // time reads as the length: that is how callers see a one-shot end
          state_ = State::Stopped;
        }
      }
    }
  }
  // One-shots move on whether or not the main clip plays. Their clip is not null, since
  // PlayOneShot turns null away.
  for (OneShot& s : oneShots_) s.position += realDelta * s.clip->frequency() * rate;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->samples(); });
}

const AudioMixerGroup* AudioSource::ResolveGroup(const AudioMixer& mixer) const {
  if (outputAudioMixerGroup.empty()) return mixer.master();
  if (const AudioMixerGroup* g = mixer.FindGroup(outputAudioMixerGroup)) return g;
  // This runs on each collection, so a name is reported once and again only after a different
  // unknown one.
  if (warnedGroup_ != outputAudioMixerGroup) {
    warnedGroup_ = outputAudioMixerGroup;
    Log::Warning("[AudioSource] '" + gameObject()->Path() + "': no mixer group '" + outputAudioMixerGroup +
                 "', playing through Master");
  }
  return mixer.master();
}

void AudioSource::CollectVoices(const AudioMixer& mixer, std::vector<VoiceState>& out) const {
  // Muting only hides the voices: Advance still moves them, so on unmuting they are heard further
  // along.
  if (paused_ || mute) return;
  const float gain = std::clamp(volume, 0.0f, 1.0f) * mixer.EffectiveGain(ResolveGroup(mixer));
  if (gain <= 0.0f) return;
  const float p = std::max(0.0f, pitch);
  // playing_ is set whenever the state is Playing. The position can still equal the length here,
  // after SetTime to the end.
  if (state_ == State::Playing && position_ < playing_->samples())
    out.push_back({voice_, playing_, position_, gain, p, loop});
  for (const OneShot& s : oneShots_) out.push_back({s.voice, s.clip, s.position, gain * s.volumeScale, p, false});
}

}  // namespace engine
