/*
 * Copies the name in one pass, with a flag that keeps a run from adding a second underscore.
 * "Level  Up-2" becomes "level_up_2", and an empty name stays empty.
 */
#include "services/analytics/AnalyticsNameExtension.h"

namespace AnalyticsNameExtension {

std::string ToEventName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  bool inRun = false;
  for (const char c : name) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    if (lower || upper || digit) {
      out.push_back(upper ? static_cast<char>(c - 'A' + 'a') : c);
      inRun = false;
    } else if (!inRun) {
      out.push_back('_');
      inRun = true;
    }
  }
  return out;
}

}  // namespace AnalyticsNameExtension
