/*
 * Each pulse bumps a process-wide atomic counter and then logs its type's name; nothing here
 * resets the counter, so compare readings taken before and after.
 */
#include "engine/platform/Haptics.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<int> g_pulses{0};
const LogChannel kLog("[Haptics] ");
}  // namespace

std::string_view Haptics::Name(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "selection";
    case HapticType::Success: return "success";
    case HapticType::Warning: return "warning";
    case HapticType::Failure: return "failure";
    case HapticType::LightImpact: return "light impact";
    case HapticType::MediumImpact: return "medium impact";
    case HapticType::HeavyImpact: return "heavy impact";
    case HapticType::RigidImpact: return "rigid impact";
    case HapticType::SoftImpact: return "soft impact";
  }
  // Reached by a value outside the enum, such as a cast integer; leaving out a default case lets
  // the compiler warn about an unnamed new type.
  return "pulse";
}

void Haptics::Play(HapticType type) {
  g_pulses.fetch_add(1, std::memory_order_relaxed);
  kLog.Info(std::string(Name(type)) + " pulse");
}

int Haptics::PulseCount() { return g_pulses.load(std::memory_order_relaxed); }

}  // namespace engine
