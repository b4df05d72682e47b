#pragma once
// Cutting text after a number of visible characters, for typing effects. Characters are UTF-8
// code points; with rich text, tags such as <b>, <color=#ff0> and </color> are not characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::richtext {

size_t VisibleLength(std::string_view text, bool richText = true);
// The text up to its `count`-th visible character, with the tags before it, and closing tags for
// the ones still open. `count` at or past the end gives the text unchanged.
void VisiblePrefix(std::string_view text, size_t count, bool richText, std::string& out);

}  // namespace engine::richtext
