/*
 * Builds padding by repetition; a count of zero or less adds nothing, so text already long enough
 * comes back whole.
 */
#pragma once
// StringExtension: repetition and padding.
#include <string>
#include <string_view>

namespace KeloExtension::StringExtension {

inline std::string Loop(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
inline std::string FillBefore(std::string_view s, std::string_view fill, int maxLength) {
  // For "7", fill "0" and length 3, two repeats go in front, giving "007".
  return Loop(fill, maxLength - static_cast<int>(s.size())) + std::string(s);
}
inline std::string FillAfter(std::string_view s, std::string_view fill, int maxLength) {
  return std::string(s) + Loop(fill, maxLength - static_cast<int>(s.size()));
}

}  // namespace KeloExtension::StringExtension
