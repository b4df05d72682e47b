#pragma once
// Haptics: short vibration pulses. Desktops have no vibration motor, so a pulse is counted and
// written to the log, which is how tests and the debug console see it.
#include <string_view>

namespace engine {

enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact
};

class Haptics {
 public:
  // One soft-impact pulse.
  static void Vibrate() { Play(HapticType::SoftImpact); }
  static void Play(HapticType type);
  static int PulseCount();  // pulses since start
  static std::string_view Name(HapticType type);
};

}  // namespace engine
