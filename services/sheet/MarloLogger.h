#pragma once
// The publisher's log line: the same coloured information line as the foundation's.
#include <string_view>

#include "foundation/common/KeloLogger.h"

namespace MarloAPI {
struct Logger {
  static void Log(std::string_view content, const engine::Color& color) { KeloExtension::KeloLogger::Log(content, color); }
};
}  // namespace MarloAPI
