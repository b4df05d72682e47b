#pragma once
// KeloSettings: the library's own switches (vibration, rated app), kept in the preference store;
// Vibrator: one soft haptic pulse when vibration is allowed.
#include "engine/core/Event.h"

namespace KeloExtension {

struct KeloSettings {
  static bool CanVibrate();  // "CAN_VIBRATE", on by default
  static void SetCanVibrate(bool on);
  static bool IsRatedApp();  // "IS_RATED_APP"
  static void SetIsRatedApp(bool on);
  static inline engine::Event<bool> OnChangeVibrateSettingCallback;
};

struct Vibrator {
  static void SoftVibrate();  // only while KeloSettings::CanVibrate
  static void Vibrate(int type);
};

}  // namespace KeloExtension
