#pragma once
// Event names as the analytics service takes them: runs of anything but ASCII letters and digits
// become one "_", and the whole is lower case.
#include <string>
#include <string_view>

namespace AnalyticsNameExtension {
std::string ToEventName(std::string_view name);
}
