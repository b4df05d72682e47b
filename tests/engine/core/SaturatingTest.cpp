// Saturating sums and differences at and near the ends of int, and stored counts below zero.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/LogExcerpt.h"
#include "engine/core/Saturating.h"

namespace {

TEST(Saturating, SumsAndDifferencesStopAtTheEndsOfInt) {
  struct Case {
    int a, b, sum, difference;
  };
  // Two rows sit on either side of the limit: 0 - INT_MIN is 2147483648, one past INT_MAX, and is
  // held there, while -1 - INT_MIN is exactly INT_MAX. Negating INT_MIN and adding would itself
  // overflow in both.
  for (const Case& c : {Case{2, 3, 5, -1}, Case{INT_MAX, 1, INT_MAX, INT_MAX - 1}, Case{INT_MAX, INT_MAX, INT_MAX, 0},
                        Case{INT_MIN, -1, INT_MIN, INT_MIN + 1}, Case{INT_MIN, INT_MIN, INT_MIN, 0},
                        Case{0, INT_MIN, INT_MIN, INT_MAX}, Case{-1, INT_MIN, INT_MIN, INT_MAX},
                        Case{INT_MAX, INT_MIN, -1, INT_MAX}, Case{INT_MAX - 1, 1, INT_MAX, INT_MAX - 2}}) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(engine::SaturatingSub(c.a, c.b), c.difference);
  }
}

TEST(Saturating, ANegativeStoredCountIsNone) {
  EXPECT_EQ(engine::CountOf(INT_MIN), 0);
  EXPECT_EQ(engine::CountOf(-1), 0);
  EXPECT_EQ(engine::CountOf(0), 0);
  EXPECT_EQ(engine::CountOf(INT_MAX), INT_MAX);
}

TEST(LogExcerpt, QuotesShortTextWholeAndLongTextCappedWithItsLength) {
  EXPECT_EQ(engine::LogExcerpt("short"), "short");
  // Without a second argument the cap is at least 200, as this text comes back whole.
  EXPECT_EQ(engine::LogExcerpt(std::string(200, 'x')), std::string(200, 'x'));
  const std::string excerpt = engine::LogExcerpt(std::string(10'000'000, '['), 8);
  EXPECT_EQ(excerpt.rfind("[[[[[[[[", 0), 0u) << excerpt;
  EXPECT_NE(excerpt.find("10000000"), std::string::npos) << excerpt;
  // Eight kept characters and "... (10000000 chars)" make 28, far from the ten million put in.
  EXPECT_LT(excerpt.size(), 40u) << excerpt;
}

}  // namespace
