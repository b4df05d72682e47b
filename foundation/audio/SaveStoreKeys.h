/*
 * Holds the strings through which AudioManager reaches the preference store and the mixer; group
 * names pick a sound's route, parameter names set a volume.
 */
#pragma once
// SaveStoreKeys: the sound switches' preference keys, and the mixer's group and parameter names.
namespace KeloExtension {

// Renaming a string orphans the value saved under it, and the setting falls back to its default.
struct SaveStoreKeys {
  static constexpr const char* IS_SFX_ON_KEY = "IS_SFX_ON_KEY";
  static constexpr const char* IS_MUSIC_ON_KEY = "IS_MUSIC_ON_KEY";
  static constexpr const char* IS_ALL_ON_KEY = "IS_ALL_ON_KEY";
  static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
  static constexpr const char* BG_MUSIC_VOLUME_KEY = "BG_MUSIC_VOLUME_KEY";
};

enum class AudioMixerGroupType : int { Master = 0, BgMusic = 1, SFX = 2 };

struct AudioGroupName {
  static constexpr const char* MASTER = "Master";
  static constexpr const char* BG_MUSIC = "Music";
  static constexpr const char* SFX = "SFX";
};

// These must match the mixer's own parameter names.
struct AudioVolumnParamName {
  static constexpr const char* MASTER = "MasterVolume";
  static constexpr const char* SFX = "SfxVolume";
  static constexpr const char* BG_MUSIC = "MusicVolume";
};

}  // namespace KeloExtension
