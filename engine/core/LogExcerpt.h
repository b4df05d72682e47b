#pragma once
// LogExcerpt: what a log line may quote of text it did not write (stored values, file contents).
// Such text can be megabytes long or hold line breaks; the excerpt keeps a line one short line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text itself when it is at most `maxChars` bytes, else its first `maxChars` bytes (never
// half a UTF-8 character) followed by "... (N chars)". Control characters read as escapes ("\n").
std::string LogExcerpt(std::string_view text, size_t maxChars = 200);

}  // namespace engine
