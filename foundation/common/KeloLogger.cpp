/*
 * Turns a colour into six hex digits and wraps the text in a colour tag before logging it.
 */
#include "foundation/common/KeloLogger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace KeloExtension {

std::string KeloLogger::ColorHex(const engine::Color& c) {
  // Clamping keeps each channel to two digits: 0.5 gives 127.5, rounded to 128, printed as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

void KeloLogger::Log(std::string_view content, const engine::Color& color) {
  engine::Log::Info("<color=#" + ColorHex(color) + ">" + std::string(content) + "</color>");
}

}  // namespace KeloExtension
