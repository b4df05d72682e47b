/*
 * Checks date arithmetic on 100-nanosecond ticks counted from 0001-01-01, the packed 64-bit form,
 * two text readers, and the day and clock helpers built on the same type. The parsing tests run a
 * table of texts and print each accepted value again, so a field that shifted on the way in shows
 * up as different text. Conversion to local time depends on the process time zone, so the test
 * that needs it sets TZ first and clears it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/profile/DateTimeExtension.h"

TEST(DateTimeTest, CalendarFieldsAndKnownTicks) {
  const DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
  const DateTime d(2024, 2, 29, 13, 45, 7);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 7);
  // 2024 is a leap year, so the day after February 29 has to be March 1.
  EXPECT_EQ(d.AddDays(1).Month(), 3);
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
}

TEST(DateTimeTest, BinaryFormRoundTripsEveryKind) {
  setenv("TZ", "Asia/Kolkata", 1);  // +05:30, no daylight saving: a fixed, non-zero offset
  // The C library may go on using the earlier zone until tzset() rereads TZ.
  tzset();
  const DateTime utc(2026, 12, 22, 10, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
  // The top two bits hold the kind: 1 for UTC, 2 for local. The unsigned cast matters for local
  // values, whose bit 63 is set: a signed shift would drag the sign down.
  EXPECT_EQ(static_cast<uint64_t>(utc.ToBinary()) >> 62, 1u);
  const DateTime plain(2026, 12, 22, 10, 0, 0);
  EXPECT_EQ(DateTime::FromBinary(plain.ToBinary()), plain);
  const DateTime local = utc.ToLocalTime();
  // 10:00 UTC plus 5:30 is 15:30.
  EXPECT_EQ(local.Hour(), 15);
  EXPECT_EQ(local.Minute(), 30);
  const int64_t stored = local.ToBinary();
  EXPECT_EQ(static_cast<uint64_t>(stored) >> 62, 2u);
  EXPECT_EQ(stored & ((int64_t{1} << 62) - 1), utc.Ticks());  // local dates travel as UTC ticks
  EXPECT_EQ(DateTime::FromBinary(stored), local);
  unsetenv("TZ");
  tzset();
}

TEST(DateTimeTest, TextReadsBackOnlyWithinTheCalendar) {
  struct Case {
    const char* text;
    bool ok;
    int year;
  };
  const Case cases[] = {
      {"2026-12-31 23:59:59", true, 2026},
      {"0001-01-01 00:00:00", true, 1},
      {"9999-12-31 23:59:59", true, 9999},
      {"10000-01-01 00:00:00", false, 0},
      {"266666664662-6-3 23:5:9", false, 0},  // its ticks would overflow
      {"0000-01-01 00:00:00", false, 0},
      {"2026-13-01 00:00:00", false, 0},
      {"2026-12-31 24:00:00", false, 0},
      {"2026-12-31 23:59:59 and more", false, 0},
      {"yesterday", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime d;
    EXPECT_EQ(DateTime::TryParse(c.text, d), c.ok);
    // The year 0 in the rejected rows is a filler that is not compared.
    if (c.ok) {
      EXPECT_EQ(d.Year(), c.year);
      EXPECT_EQ(d.ToString(), c.text);
    }
  }
}

TEST(DateTimeTest, TicksMatchValuesWorkedOutByHand) {
  // 2024-01-01 is 738,885 days after 0001-01-01 (2023 years of 365 days plus 490 leap days).
  const int64_t days = 2023 * 365 + (2023 / 4 - 2023 / 100 + 2023 / 400);
  // 505 multiples of 4, minus 20 centuries, plus 5 multiples of 400 give the 490 leap days.
  EXPECT_EQ(days, 738'885);
  EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), days * 86'400 * 10'000'000);
  EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), 638'396'640'000'000'000);
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
}

TEST(DateTimeTest, IsoTextReadsOnlyRealTimes) {
  const struct {
    const char* text;
    bool ok;
    const char* shown;
  } cases[] = {
      {"2024-01-01T00:00:00", true, "2024-01-01 00:00:00"},
      {"2027-01-01T23:59:00", true, "2027-01-01 23:59:00"},
      {"2024-02-29T12:30:45", true, "2024-02-29 12:30:45"},
      {"2023-02-29T12:30:45", false, ""},
      {"2027-04-31T00:00:00", false, ""},
      {"2027-01-01T24:00:00", false, ""},
      {"2027-01-01T23:60:00", false, ""},
      {"0000-01-01T00:00:00", false, ""},
      {"2027-13-01T00:00:00", false, ""},
      {"2027-01-01 23:59:00", false, ""},
      {"2027-1-01T23:59:00", false, ""},
      {"2027-01-01T23:59:00Z", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime d;
    // Unlike the EXPECT checks, a mismatch here ends the test, so the rows after it do not run.
    ASSERT_EQ(DateTime::ParseIso(c.text, d), c.ok);
    if (c.ok) {
      EXPECT_EQ(d.ToString(), c.shown);
      // The text carries no zone and is read as local time; a trailing Z is refused.
      EXPECT_EQ(d.Kind(), DateTimeKind::Local);
    }
  }
}

TEST(DateTimeExtensionTest, DayChangesIgnoreTheTimeOfDay) {
  const struct {
    DateTime current, compare;
    bool after;
  } cases[] = {
      {DateTime(2027, 1, 1, 0, 1), DateTime(2026, 12, 31, 23, 59), true},
      {DateTime(2026, 5, 3, 8), DateTime(2026, 5, 3, 22), false},
      {DateTime(2026, 5, 3, 22), DateTime(2026, 5, 3, 8), false},
      {DateTime(2026, 5, 3), DateTime(2026, 4, 30), true},
      {DateTime(2026, 5, 3), DateTime(2026, 5, 4), false},
      {DateTime(2026, 5, 3), DateTime(2027, 1, 1), false},
  };
  // Two minutes across midnight count as a new day, while fourteen hours within May 3 do not.
  for (const auto& c : cases)
    EXPECT_EQ(DateTimeExtension::IsDayAfter(c.current, c.compare), c.after)
        << c.current.ToString() << " vs " << c.compare.ToString();
}

TEST(DateTimeExtensionTest, ClockFormats) {
  // 3725 s is 62 × 60 + 5, or 1 h 2 min 5 s. The leading field does not wrap, so 100 hours takes
  // three digits.
  EXPECT_EQ(DateTimeExtension::GetMinuteFormat(3725), "62:05");
  EXPECT_EQ(DateTimeExtension::GetHourFormat(3725), "01:02:05");
  EXPECT_EQ(DateTimeExtension::GetMinuteFormat(0), "00:00");
  EXPECT_EQ(DateTimeExtension::GetHourFormat(100 * 3600), "100:00:00");
}
