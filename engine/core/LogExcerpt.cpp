/*
 * Cuts the text first and escapes it afterwards, so escapes can make the result longer than
 * maxChars.
 */
#include "engine/core/LogExcerpt.h"

#include <cstdio>

namespace engine {

std::string LogExcerpt(std::string_view text, size_t maxChars) {
  size_t keep = text.size();
  if (keep > maxChars) {
    // With maxChars 4 and "abcé", byte 4 is the second half of "é", so keep drops to 3.
    keep = maxChars;
    // Step back over continuation bytes so the cut falls between characters.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  }
  std::string out;
  out.reserve(keep + 24);
  for (const char c : text.substr(0, keep)) {
    // Where char is signed, UTF-8 bytes would otherwise be negative and pass the u < 0x20 test.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " chars)";
  return out;
}

}  // namespace engine
