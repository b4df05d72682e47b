/*
 * Hands out AudioItems from a queue of idle ones, making a new one when the queue is empty, and
 * sends each through a mixer group. An effect's item returns to the queue through its `finished`
 * callback, while the background track keeps one item and swaps clips on it. The switches and
 * volumes live in the preference store: Start copies them to the mixer, and the toggles and volume
 * setters write to both. Throttled effects pass through one SoundPlayer per clip id, which calls
 * back into PlaySFX.
 */
#include "foundation/audio/AudioManager.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace KeloExtension {

ENGINE_COMPONENT(AudioManager);

namespace {
// A key that was never stored reads as on; a stored value other than 1 reads as off.
bool StoredBool(const char* key) { return engine::Prefs::GetInt(key, 1) == 1; }
void StoreBool(const char* key, bool on) { engine::Prefs::SetInt(key, on ? 1 : 0); }
constexpr float kOffDecibels = -80.0f;
}  // namespace

void AudioManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "defaultAudioItemAmout", defaultAudioItemAmout);
  engine::Field(v, "audioItemTemplate", audioItemTemplate);
  engine::Field(v, "SFXClips", SFXClips);
  engine::Field(v, "BGMusicClips", BGMusicClips);
  engine::Field(v, "defaultSfxVolume", defaultSfxVolume);
  engine::Field(v, "defaultBGMusicVolume", defaultBGMusicVolume);
  engine::Field(v, "buttonClickAudio", buttonClickAudio);
}

engine::AudioMixer* AudioManager::Mixer() { return &engine::AudioSystem::Of(world()).mixer(); }

void AudioManager::Start() {
  // A switched-off channel is muted in the mixer only; its saved volume stays as it was, ready for
  // the switch to come back on.
  SetMixerVolume(AudioVolumnParamName::SFX, IsSFXOn() ? SFXVolume() : 0.0f);
  SetMixerVolume(AudioVolumnParamName::BG_MUSIC, IsBGMusicOn() ? BGMusicVolume() : 0.0f);
  SetMixerVolume(AudioVolumnParamName::MASTER, IsAllOn() ? 1.0f : 0.0f);
  // Items made ahead go straight to the idle queue, so the first sounds need not create any.
  for (int i = 0; i < defaultAudioItemAmout; ++i)
    if (AudioItem* item = CreateItem()) RecycleAudioItem(item);
}

AudioItem* AudioManager::CreateItem() {
  engine::World& w = world();
  engine::GameObject* obj = nullptr;
  if (audioItemTemplate) {
    obj = w.Instantiate(*audioItemTemplate, transform());
  } else {
    // Without a template an item is a bare source; one that plays nothing on its own.
    w.BeginConstruction();
    obj = w.CreateGameObject("Audio Item", transform());
    obj->AddComponent<engine::AudioSource>()->playOnAwake = false;
    obj->AddComponent<AudioItem>();
    w.EndConstruction();
  }
  AudioItem* item = obj->GetComponent<AudioItem>();
  // A template without an AudioItem gives null; the useless copy is destroyed, and callers must
  // handle the null.
  if (!item) {
    engine::Log::Error("AudioManager on '" + gameObject()->name() + "': audioItemTemplate has no AudioItem");
    w.Destroy(obj);
  }
  return item;
}

AudioItem* AudioManager::GetAudioItem() {
  // Items are reused oldest first. References whose item has been destroyed are dropped on the
  // way, so a dead one is not handed out.
  while (!UnuseAudioItems.empty()) {
    engine::Ref<AudioItem> r = UnuseAudioItems.front();
    UnuseAudioItems.pop_front();
    if (r) return r.Get();
  }
  return CreateItem();
}

void AudioManager::RecycleAudioItem(AudioItem* item) {
  if (!item) return;
  for (const auto& r : UnuseAudioItems)
    if (r.Get() == item) return;  // already idle: a second recycle would hand it out twice
  UnuseAudioItems.push_back(engine::Ref<AudioItem>(item));
  item->gameObject()->SetActive(false);
}

const engine::AudioMixerGroup* AudioManager::GetMixerGroup(AudioMixerGroupType type) {
  const char* name = type == AudioMixerGroupType::BgMusic ? AudioGroupName::BG_MUSIC
                     : type == AudioMixerGroupType::SFX   ? AudioGroupName::SFX
                                                          : AudioGroupName::MASTER;
  auto groups = Mixer()->FindMatchingGroups(name);
  // An unknown group name falls back to the master group, so the sound is still routed.
  return groups.empty() ? Mixer()->master() : groups.front();
}

AudioItem* AudioManager::PlaySound(const Clip& clip, AudioMixerGroupType mixerType, bool isLoop) {
  if (!clip) return nullptr;
  AudioItem* item = GetAudioItem();
  if (!item) return nullptr;
  // The group is set before playback, since a reused item still has the group of its last sound.
  item->SetMixer(GetMixerGroup(mixerType));
  if (isLoop) item->PlaySoundLoop(clip);
  else item->PlaySoundOnce(clip);
  return item;
}

void AudioManager::PlaySFX(const Clip& clip) {
  if (!clip) return;
  AudioItem* item = PlaySound(clip, AudioMixerGroupType::SFX, false);
  // The callback replaces any left from the item's earlier use. PlaySFX gives the item to no one,
  // so this is its way back to the queue.
  if (item) item->finished = [this, item] { RecycleAudioItem(item); };
}

void AudioManager::PlaySFX(int index) {
  // The cast to int matters for an empty list: the upper bound becomes -1 and index 0 is refused,
  // where an unsigned size minus 1 would wrap to a huge number.
  if (index < 0 || index > static_cast<int>(SFXClips.size()) - 1) {
    engine::Log::Warning("Index out of clips count");
    return;
  }
  PlaySFX(SFXClips[static_cast<size_t>(index)].Shared());
}

void AudioManager::PlaySFX(const std::vector<Clip>& clips) {
  for (const Clip& c : clips) PlaySFX(c);
}

void AudioManager::PlayDelaySFX(const Clip& clip, float timeDelay) {
  if (!clip) return;
  // This call is still judged by the delay set earlier, 0.1 s for a new player; `timeDelay` counts
  // from the next call on.
  GetSoundPlayer(clip->InstanceId()).PlaySound(clip).SetTimeDelay(timeDelay);
}

SoundPlayer& AudioManager::GetSoundPlayer(uint64_t id) {
  // try_emplace leaves an existing player and its last play time alone. Map nodes do not move, so
  // the reference stays valid when other clips are added.
  return soundPlayers.try_emplace(id, 0.1f).first->second;
}

void AudioManager::PlayButtonClickSFX() { PlaySFX(buttonClickAudio.Shared()); }

// The first track takes an item from the queue and keeps it. Later tracks replace the clip on that
// item, which already has the music group, so two tracks do not overlap.
void AudioManager::LoopOnBackground(const Clip& clip) {
  if (!bgAudioItem) {
    bgAudioItem = engine::Ref<AudioItem>(PlaySound(clip, AudioMixerGroupType::BgMusic, true));
    return;
  }
  bgAudioItem->PlaySoundLoop(clip);
}

void AudioManager::ChangeBGMusic(int index) {
  if (index < 0 || index > static_cast<int>(BGMusicClips.size()) - 1) {
    engine::Log::Warning("Index out of music clip count");
    return;
  }
  // Asking for the current track again lets it play on instead of restarting it.
  if (index == playingBGMusicIndex) return;
  playingBGMusicIndex = index;
  const Clip clip = BGMusicClips[static_cast<size_t>(index)].Shared();
  if (clip) playingBGMusicID = clip->InstanceId();
  LoopOnBackground(clip);
}

void AudioManager::ChangeBGMusic(const Clip& clip) {
  if (!clip || clip->InstanceId() == playingBGMusicID) return;
  playingBGMusicID = clip->InstanceId();
  LoopOnBackground(clip);
}

void AudioManager::PauseBGMusic() {
  if (bgAudioItem) bgAudioItem->PauseImmedietely();
}
void AudioManager::UnPauseBGMusic() {
  if (bgAudioItem) bgAudioItem->UnpauseImmedietely();
}

// The small addend keeps log10 finite at 0. A value of 0.5 gives about -6 dB; `value` must not be
// negative.
float AudioManager::VolumeToDecibels(float value) { return 20.0f * std::log10(value + 0.000001f); }

void AudioManager::SetMixerVolume(const std::string& key, float value) {
  Mixer()->SetFloat(key, VolumeToDecibels(value));
}

float AudioManager::SFXVolume() const { return engine::Prefs::GetFloat(SaveStoreKeys::SFX_VOLUME_KEY, defaultSfxVolume); }
void AudioManager::SetSFXVolume(float v) {
  SetMixerVolume(AudioVolumnParamName::SFX, v);
  engine::Prefs::SetFloat(SaveStoreKeys::SFX_VOLUME_KEY, v);
}
float AudioManager::BGMusicVolume() const {
  return engine::Prefs::GetFloat(SaveStoreKeys::BG_MUSIC_VOLUME_KEY, defaultBGMusicVolume);
}
void AudioManager::SetBGMusicVolume(float v) {
  SetMixerVolume(AudioVolumnParamName::BG_MUSIC, v);
  engine::Prefs::SetFloat(SaveStoreKeys::BG_MUSIC_VOLUME_KEY, v);
}

bool AudioManager::IsSFXOn() { return StoredBool(SaveStoreKeys::IS_SFX_ON_KEY); }
// Stores the switch and tells the listeners, but leaves the mixer alone; ToggleSFX does both.
void AudioManager::SetIsSFXOn(bool on) {
  StoreBool(SaveStoreKeys::IS_SFX_ON_KEY, on);
  OnChangeSFXSettingCallback(IsSFXOn());
}
bool AudioManager::IsBGMusicOn() { return StoredBool(SaveStoreKeys::IS_MUSIC_ON_KEY); }
void AudioManager::SetIsBGMusicOn(bool on) {
  StoreBool(SaveStoreKeys::IS_MUSIC_ON_KEY, on);
  OnChangeBGMusicSettingCallback(IsBGMusicOn());
}
bool AudioManager::IsAllOn() { return StoredBool(SaveStoreKeys::IS_ALL_ON_KEY); }
void AudioManager::SetIsAllOn(bool on) { StoreBool(SaveStoreKeys::IS_ALL_ON_KEY, on); }

bool AudioManager::ToggleSFX() {
  SetIsSFXOn(!IsSFXOn());
  // The switch is already stored here, so IsSFXOn gives the new state. Turning on restores the
  // saved volume, not full volume.
  Mixer()->SetFloat(AudioVolumnParamName::SFX, IsSFXOn() ? VolumeToDecibels(SFXVolume()) : kOffDecibels);
  return IsSFXOn();
}

bool AudioManager::ToggleBGMusic() {
  SetIsBGMusicOn(!IsBGMusicOn());
  Mixer()->SetFloat(AudioVolumnParamName::BG_MUSIC, IsBGMusicOn() ? VolumeToDecibels(BGMusicVolume()) : kOffDecibels);
  return IsBGMusicOn();
}

bool AudioManager::TurnOnOffAll() {
  SetIsAllOn(!IsAllOn());
  // The master has no saved volume, so on is plain 0 dB. This switch raises no event.
  Mixer()->SetFloat(AudioVolumnParamName::MASTER, IsAllOn() ? 0.0f : kOffDecibels);
  return IsAllOn();
}

SoundPlayer& SoundPlayer::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  AudioManager* m = AudioManager::Ins();
  if (!m) return *this;
  const float now = m->world().time.unscaledTime;
  // With a delay of 0.1 and the last play at 2.00, a call at 2.05 is dropped and one at 2.11
  // plays. Dropped calls leave the time unchanged, so a steady stream of requests still sounds
  // once per delay.
  if (now > lastTimePlaySound + delayTime) {
    lastTimePlaySound = now;
    m->PlaySFX(clip);
  }
  return *this;
}

}  // namespace KeloExtension
