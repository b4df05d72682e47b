/*
 * Checks through one table that an excerpt keeps text up to a cap, and past it gives the cut text
 * followed by the full length, with control characters written as escapes.
 */
#include <gtest/gtest.h>

#include "engine/core/LogExcerpt.h"

using engine::LogExcerpt;

namespace {

TEST(LogExcerptTest, ShortTextStandsLongTextIsCutWithItsLength) {
  struct Case {
    const char* name;
    std::string text;
    // Counted in bytes, as is the length in the suffix: with max 3, "ab" plus two two-byte
    // characters is cut back to "ab" and reported as 6.
    size_t max;
    std::string excerpt;
  };
  const std::string e = "\xC3\xA9";  // one two-byte character
  const Case cases[] = {
      {"short", "tank", 200, "tank"},
      {"empty", "", 200, ""},
      {"exactly the cap", std::string(200, 'a'), 200, std::string(200, 'a')},
      {"one past the cap", std::string(201, 'a'), 200, std::string(200, 'a') + "... (201 chars)"},
      {"ten megabytes", std::string(10 * 1024 * 1024, 'b'), 200, std::string(200, 'b') + "... (10485760 chars)"},
      {"never half a character", "ab" + e + e, 3, "ab... (6 chars)"},
      {"a whole character at the cut", "ab" + e + e, 4, "ab" + e + "... (6 chars)"},
      {"line breaks cannot start a line of their own", "a\nerror: b\r\t\x01", 200, "a\\nerror: b\\r\\t\\x01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LogExcerpt(c.text, c.max), c.excerpt);
  }
}

}  // namespace
