#pragma once
// Rich text: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>, <i> and <size=N> tags, nested.
// A tag that is not one of these, or a closing tag with nothing open, is shown as written; a tag
// left open runs to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextSpan {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // otherwise the label's colour
  Color color;
  float size = 0;  // 0: the label's size
  bool operator==(const TextSpan&) const = default;
};

// Adjacent characters of the same style form one span; tags themselves produce no span.
std::vector<TextSpan> ParseRichText(std::string_view text);
// The text without its tags.
std::string StripRichText(std::string_view text);
// How many characters show (code points, tags not counted).
size_t RichTextLength(std::string_view text);
// The start of the text that shows `visible` characters, with every tag up to there kept whole:
// what a typing effect shows part-way through a line.
std::string RichTextPrefix(std::string_view text, size_t visible);
// A named colour of rich text ("red", "orange"...); false if unknown.
bool RichTextColor(std::string_view name, Color& out);

}  // namespace engine
