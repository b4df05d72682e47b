#pragma once
// A bounded quote of outside text for a log line: a stored value may be megabytes long, and a
// log line that quotes it whole is as long.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text itself when it is at most `maxChars` long; otherwise its first `maxChars` characters
// followed by the total length.
inline std::string LogExcerpt(std::string_view text, size_t maxChars = 200) {
  if (text.size() <= maxChars) return std::string(text);
  return std::string(text.substr(0, maxChars)) + "... (" + std::to_string(text.size()) + " chars)";
}

}  // namespace engine
