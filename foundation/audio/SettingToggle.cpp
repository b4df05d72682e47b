/*
 * Connects a ToggleButton to a stored setting in both directions. OnEnable copies the setting into
 * the button, and a click comes back through OnToggle to change the setting. An object without a
 * ToggleButton does nothing.
 */
#include "foundation/audio/SettingToggle.h"

#include "engine/core/Registry.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/KeloSettings.h"

namespace KeloExtension {

ENGINE_COMPONENT(MusicToggle);
ENGINE_COMPONENT(SFXToggle);
ENGINE_COMPONENT(VibrateToggler);

void SettingToggle::Awake() {
  toggle = GetComponent<ToggleButton>();
  if (toggle) sub_ = toggle->OnToggle.Listen([this](bool v) { OnToggle(v); });
}

// Shows the switch as it is now, without raising the button's event.
void SettingToggle::OnEnable() {
  if (!toggle) return;
  toggle->isActive = StartState();
  toggle->ResetApearance();
}

bool MusicToggle::StartState() { return AudioManager::IsBGMusicOn(); }
// The button's value is ignored because ToggleBGMusic flips the stored switch itself; OnEnable has
// set both to the same state beforehand.
void MusicToggle::OnToggle(bool) {
  if (AudioManager* m = AudioManager::Ins()) m->ToggleBGMusic();
}

bool SFXToggle::StartState() { return AudioManager::IsSFXOn(); }
void SFXToggle::OnToggle(bool) {
  if (AudioManager* m = AudioManager::Ins()) m->ToggleSFX();
}

bool VibrateToggler::StartState() { return KeloSettings::CanVibrate(); }
void VibrateToggler::OnToggle(bool value) { KeloSettings::SetCanVibrate(value); }

}  // namespace KeloExtension
