/*
 * Keeps two switches as 0 or 1 in the preference store. SoftVibrate reads its switch on each call,
 * so a change counts from the next pulse.
 */
#include "foundation/audio/KeloSettings.h"

#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"

namespace KeloExtension {

bool KeloSettings::CanVibrate() { return engine::Prefs::GetInt("CAN_VIBRATE", 1) == 1; }
void KeloSettings::SetCanVibrate(bool on) {
  // Stored before the event, so listeners that call CanVibrate see the new value.
  engine::Prefs::SetInt("CAN_VIBRATE", on ? 1 : 0);
  OnChangeVibrateSettingCallback(on);
}
bool KeloSettings::IsRatedApp() { return engine::Prefs::GetInt("IS_RATED_APP", 0) == 1; }
void KeloSettings::SetIsRatedApp(bool on) { engine::Prefs::SetInt("IS_RATED_APP", on ? 1 : 0); }

void Vibrator::SoftVibrate() {
  if (KeloSettings::CanVibrate()) engine::Haptics::Vibrate();
}
void Vibrator::Vibrate(int type) { engine::Haptics::Play(static_cast<engine::HapticType>(type)); }

}  // namespace KeloExtension
