#pragma once
// AudioManager: the one way the game plays sound: one-shot effects from a queue of idle items,
// throttled effects, one looping background track, and the mixer switches kept in the prefs.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "foundation/audio/AudioItem.h"
#include "foundation/audio/SaveStoreKeys.h"
#include "foundation/audio/SoundPlayer.h"
#include "foundation/common/Singleton.h"

namespace KeloExtension {

class AudioManager : public Singleton<AudioManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  int defaultAudioItemAmout = 5;
  engine::Ref<engine::GameObject> audioItemTemplate;  // an object with an AudioItem and a source
  std::vector<engine::AssetRef<engine::AudioClip>> SFXClips;
  std::vector<engine::AssetRef<engine::AudioClip>> BGMusicClips;
  float defaultSfxVolume = 1;
  float defaultBGMusicVolume = 1;
  engine::AssetRef<engine::AudioClip> buttonClickAudio;

  static inline engine::Event<bool> OnChangeBGMusicSettingCallback;
  static inline engine::Event<bool> OnChangeSFXSettingCallback;

  void PlaySFX(const Clip& clip);
  void PlaySFX(int index);
  void PlaySFX(const std::vector<Clip>& clips);
  void PlayDelaySFX(const Clip& clip, float timeDelay);
  void PlayButtonClickSFX();
  // The caller owns the returned item and recycles it.
  AudioItem* PlaySound(const Clip& clip, AudioMixerGroupType mixerType, bool isLoop);

  void ChangeBGMusic(int index);
  void ChangeBGMusic(const Clip& clip);
  void PauseBGMusic();
  void UnPauseBGMusic();

  AudioItem* GetAudioItem();
  void RecycleAudioItem(AudioItem* item);
  const engine::AudioMixerGroup* GetMixerGroup(AudioMixerGroupType type);
  SoundPlayer& GetSoundPlayer(uint64_t id);
  // 20·log10(value + 1e-6) decibels: 1 gives 0 dB, 0 gives −120 dB.
  void SetMixerVolume(const std::string& key, float value);
  static float VolumeToDecibels(float value);

  float SFXVolume() const;
  void SetSFXVolume(float v);
  float BGMusicVolume() const;
  void SetBGMusicVolume(float v);
  static bool IsSFXOn();
  void SetIsSFXOn(bool on);
  static bool IsBGMusicOn();
  void SetIsBGMusicOn(bool on);
  static bool IsAllOn();
  void SetIsAllOn(bool on);

  bool ToggleSFX();
  bool ToggleBGMusic();
  bool TurnOnOffAll();

  int PlayingBGMusicIndex() const { return playingBGMusicIndex; }
  AudioItem* BgAudioItem() const { return bgAudioItem.Get(); }
  size_t IdleItemCount() const { return UnuseAudioItems.size(); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::AudioMixer* Mixer();
  AudioItem* CreateItem();
  void LoopOnBackground(const Clip& clip);

  int playingBGMusicIndex = -1;
  uint64_t playingBGMusicID = 0;
  engine::Ref<AudioItem> bgAudioItem;
  std::deque<engine::Ref<AudioItem>> UnuseAudioItems;
  std::map<uint64_t, SoundPlayer> soundPlayers;
};

}  // namespace KeloExtension
