/*
 * Walks UTF-8 text one code point or one tag at a time, and counts or copies what it passes. Both
 * public functions drive the same Scan, so a count taken by VisibleLength means the same to
 * VisiblePrefix when both get the same richText flag. VisiblePrefix also keeps a stack of open tag
 * names while it copies, and unwinds it after the cut.
 */
#include "engine/tween/RichText.h"

#include <array>
#include <cctype>

namespace engine::richtext {

namespace {

struct Tag {
  size_t length = 0;  // 0: not a tag
  std::string_view name;
  bool closing = false;
  bool standalone = false;  // opens nothing: <br>, <quad ...>, <sprite=...>, <x/>
};

// A '<' that starts no tag comes back with length 0, and Scan then counts it as a character: in "a
// < b" a space follows it. "</b>" gives length 4, name "b", closing.
Tag ReadTag(std::string_view s, size_t i) {
  Tag tag;
  size_t j = i + 1;
  if (j < s.size() && s[j] == '/') tag.closing = true, ++j;
  const size_t nameStart = j;
  while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '-')) ++j;
  if (j == nameStart || !std::isalpha(static_cast<unsigned char>(s[nameStart]))) return {};
  tag.name = s.substr(nameStart, j - nameStart);
  while (j < s.size() && s[j] != '>') {
    if (s[j] == '<' || s[j] == '\n') return {};
    ++j;
  }
  if (j >= s.size()) return {};
  tag.length = j + 1 - i;
  // The name stops at '=', so "<sprite=3>" still compares equal to "sprite".
  tag.standalone = s[j - 1] == '/' || tag.name == "br" || tag.name == "quad" || tag.name == "sprite";
  return tag;
}

// A stray continuation byte counts as 1, so Scan moves on whatever the input.
size_t CodePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Calls visible(i, length) and tag(i, Tag) in order; stops when visible returns false.
template <class Visible, class OnTag>
void Scan(std::string_view s, bool rich, Visible visible, OnTag tag) {
  size_t i = 0;
  while (i < s.size()) {
    if (rich && s[i] == '<') {
      const Tag t = ReadTag(s, i);
      if (t.length) {
        tag(i, t);
        i += t.length;
        continue;
      }
    }
    // A sequence cut off by the end of the text is shortened to the bytes that are there.
    const size_t n = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
    if (!visible(i, n)) return;
    i += n;
  }
}

}  // namespace

size_t VisibleLength(std::string_view text, bool richText) {
  size_t count = 0;
  Scan(text, richText, [&](size_t, size_t) { return ++count, true; }, [](size_t, const Tag&) {});
  return count;
}

void VisiblePrefix(std::string_view text, size_t count, bool richText, std::string& out) {
  out.clear();
  if (count == 0) return;
  size_t shown = 0;
  bool cut = false;
  // Tags open at the cut; deeper nesting than this is not closed (no text nests that far).
  std::array<std::string_view, 16> open;
  size_t depth = 0;
  Scan(
      text, richText,
      [&](size_t i, size_t n) {
        // The cut is noticed only when one more character turns up. A count equal to the length
        // therefore leaves `cut` false and returns the text whole, while "<b>Hi</b>" with 1 gives
        // "<b>H" and then "</b>".
        if (shown == count) return !(cut = true);
        out.append(text, i, n);
        ++shown;
        return true;
      },
      [&](size_t i, const Tag& t) {
        if (shown == count) return;  // would wrap nothing
        out.append(text, i, t.length);
        if (t.standalone) return;
        if (!t.closing) {
          if (depth < open.size()) open[depth++] = t.name;
          return;
        }
        // Takes out the innermost open tag of that name, even from under others. A closing tag
        // with no partner is copied but leaves the stack alone.
        for (size_t k = depth; k-- > 0;)
          if (open[k] == t.name) {
            for (size_t m = k; m + 1 < depth; ++m) open[m] = open[m + 1];
            --depth;
            break;
          }
      });
  if (!cut) {
    out.assign(text);  // all of it, with whatever trails the last character
    return;
  }
  while (depth > 0) out.append("</").append(open[--depth]).append(">");
}

}  // namespace engine::richtext
