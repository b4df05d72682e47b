#pragma once
// KeloLogger: information lines wrapped in a colour tag.
#include <string_view>

#include "engine/core/Math.h"

namespace KeloExtension {

struct KeloLogger {
  static void Log(std::string_view content, const engine::Color& color);
  static std::string ColorHex(const engine::Color& color);  // "rrggbb"
};

}  // namespace KeloExtension
