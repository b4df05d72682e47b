#pragma once
// Opening a web address in the system browser (the store page, links of the debug console).
#include <string_view>

namespace engine {

// True for an http or https address with a host and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Hands `url` to `opener` (a program on the PATH, or a path) as its one argument, without a
// shell, and does not wait for it. False, with a log line, for an address that is not
// openable or an opener that cannot be started.
bool OpenUrl(std::string_view url, const char* opener = "xdg-open");

}  // namespace engine
