/*
 * Splits tagged text into runs of one style in a single scan. At each '<', ApplyTag either updates
 * the style stacks and returns the tag's length, or returns 0 and the '<' passes through as an
 * ordinary character. Parsing and prefix cutting share that function, so they agree on what counts
 * as a tag; counting and stripping work on the parsed spans.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <cstdlib>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  unsigned rgb;
};
constexpr NamedColor kColors[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},    {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},  {"orange", 0xffa500}, {"purple", 0x800080},  {"red", 0xff0000},   {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
};

// The end pointer must reach the end of the text, because from_chars stops quietly at the first
// bad digit: "12g" would otherwise read as 0x12.
bool Hex(std::string_view s, unsigned& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '#') {
    unsigned x = 0;
    const std::string_view digits = v.substr(1);
    if (!Hex(digits, x)) return false;
    if (digits.size() == 6) {
      out = Color::FromHex(x);
      return true;
    }
    if (digits.size() == 8) {
      // The low byte is alpha: for #ff000080 the shift leaves 0xff0000, and 0x80 gives 128 / 255,
      // about 0.5.
      out = Color::FromHex(x >> 8, (x & 0xff) / 255.0f);
      return true;
    }
    return false;
  }
  return RichTextColor(v, out);
}

bool ParseSize(std::string_view v, float& out) {
  if (v.empty()) return false;
  const std::string s(v);
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  // Trailing text such as "12px" is refused, and writing the test as !(f > 0) also refuses NaN. A
  // size of 1000 is still accepted.
  if (end != s.c_str() + s.size() || !(f > 0) || f > 1000) return false;
  out = f;
  return true;
}

// A closing tag brings back the enclosing value: in <size=20>a<size=30>b</size>c, the c is at 20
// again. Each kind has its own stack, so tags may close in a different order than they opened.
struct Style {
  std::vector<bool> bold, italic;  // stacks: only their depth matters
  std::vector<Color> colors;
  std::vector<float> sizes;
};

// Recognises the tag at text[i] ('<'); returns its length or 0 if it is to be shown as text.
size_t ApplyTag(std::string_view text, size_t i, Style& st) {
  // The body runs to the first '>', so in "<<b>" the first try sees "<b", fails and shows one '<';
  // the scan then finds <b> at the next character.
  const size_t close = text.find('>', i + 1);
  if (close == std::string_view::npos) return 0;
  std::string_view body = text.substr(i + 1, close - i - 1);
  const size_t len = close - i + 1;
  if (!body.empty() && body.front() == '/') {
    body.remove_prefix(1);
    auto pop = [&](auto& stack) -> size_t {
      if (stack.empty()) return 0;
      stack.pop_back();
      return len;
    };
    if (body == "b") return pop(st.bold);
    if (body == "i") return pop(st.italic);
    if (body == "color") return pop(st.colors);
    if (body == "size") return pop(st.sizes);
    return 0;
  }
  if (body == "b") {
    st.bold.push_back(true);
    return len;
  }
  if (body == "i") {
    st.italic.push_back(true);
    return len;
  }
  const size_t eq = body.find('=');
  if (eq == std::string_view::npos) return 0;
  const std::string_view name = body.substr(0, eq);
  std::string_view value = body.substr(eq + 1);
  // Quotes come off only as a matching pair; the length test stops a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (name == "color") {
    Color c;
    if (!ParseColor(value, c)) return 0;
    st.colors.push_back(c);
    return len;
  }
  if (name == "size") {
    float s = 0;
    if (!ParseSize(value, s)) return 0;
    st.sizes.push_back(s);
    return len;
  }
  return 0;
}

}  // namespace

bool RichTextColor(std::string_view name, Color& out) {
  for (const NamedColor& c : kColors)
    if (name == c.name) {
      out = Color::FromHex(c.rgb);
      return true;
    }
  return false;
}

std::vector<TextSpan> ParseRichText(std::string_view text) {
  std::vector<TextSpan> spans;
  Style st;
  auto current = [&] {
    TextSpan s;
    s.bold = !st.bold.empty();
    s.italic = !st.italic.empty();
    s.hasColor = !st.colors.empty();
    if (s.hasColor) s.color = st.colors.back();
    s.size = st.sizes.empty() ? 0 : st.sizes.back();
    return s;
  };
  // Comparing with the last span, rather than starting one at each tag, makes "a<b></b>b" a single
  // span. Adding byte by byte keeps UTF-8 characters whole, since none of their later bytes can
  // equal '<'.
  auto append = [&](char ch) {
    TextSpan s = current();
    if (spans.empty() || !(spans.back().bold == s.bold && spans.back().italic == s.italic &&
                           spans.back().hasColor == s.hasColor && spans.back().color == s.color &&
                           spans.back().size == s.size))
      spans.push_back(std::move(s));
    spans.back().text += ch;
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (const size_t n = ApplyTag(text, i, st)) {
        i += n;
        continue;
      }
    }
    append(text[i++]);
  }
  return spans;
}

// utf8::Next moves i, so n rises once per decoded character and not per byte.
size_t RichTextLength(std::string_view text) {
  size_t n = 0;
  for (const TextSpan& s : ParseRichText(text))
    for (size_t i = 0; i < s.text.size(); ++n) utf8::Next(s.text, i);
  return n;
}

std::string RichTextPrefix(std::string_view text, size_t visible) {
  std::string out;
  Style st;
  size_t shown = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (const size_t n = ApplyTag(text, i, st)) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
    }
    // Tested after the tag branch, so tags right behind the last visible character are still
    // copied: two characters of "<b>ab</b>c" give "<b>ab</b>". Cutting after one gives "<b>a",
    // whose open tag the parser accepts.
    if (shown == visible) break;
    const size_t start = i;
    utf8::Next(text, i);
    out.append(text.substr(start, i - start));
    ++shown;
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextSpan& s : ParseRichText(text)) out += s.text;
  return out;
}

}  // namespace engine
