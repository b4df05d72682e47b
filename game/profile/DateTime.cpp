/*
 * Converts between calendar fields, one 64-bit tick count and its saved forms. The constructor
 * goes through DaysFromCivil and the date accessors come back through CivilFromDays, so the two
 * must stay exact inverses. The kind decides whether a zone shift applies, and the zone
 * conversions treat Unspecified as UTC. ToBinary pairs with FromBinary, and ToString with TryParse
 * for local times.
 */
#include "game/profile/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no other month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 becomes year 1969 with doy 306, era 4 and doe 135080; 4 * 146097 + 135080 is
  // 719468, so the result here is 0.
  const int64_t daysFromUnix = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysFromUnix + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days0001, int& y, int& m, int& d) {
  const int64_t z = days0001 - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365. The era's last day, doe 146096,
  // gives 145999 / 365 = 399; uncorrected it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// The local zone's offset from UTC at a given UTC instant, in seconds.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace

// Checks no ranges: a day past the month's end runs into the next month, so February 30th 2023
// becomes March 2nd. ParseIso relies on this.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_((DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
              minute * 60 + second) *
             TicksPerSecond),
      kind_(kind) {}

DateTime DateTime::UtcNow() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return {UnixEpochTicks + ns / 100, DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

void DateTime::Civil(int& y, int& m, int& d) const { CivilFromDays(ticks_ / TicksPerDay, y, m, d); }
int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (TicksPerSecond * 3600)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (TicksPerSecond * 3600) / (TicksPerSecond * 60)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (TicksPerSecond * 60) / TicksPerSecond); }

double DateTime::SecondsSince(const DateTime& other) const {
  // Both sides go to UTC first so that a local and a UTC date compare as instants. The ticks are
  // subtracted as integers, since values this large lose precision as doubles.
  return static_cast<double>(ToUniversalTime().ticks_ - other.ToUniversalTime().ticks_) / TicksPerSecond;
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ != DateTimeKind::Local) return {ticks_, DateTimeKind::Utc};
  // Local wall time to UTC: the offset at the instant this wall time names (good away from DST gaps).
  const int64_t approxUnix = (ticks_ - UnixEpochTicks) / TicksPerSecond;
  // The inner lookup reads wall time as if it were UTC, so it only gets near the instant; the
  // outer one settles it. Where clocks go from UTC-5 to UTC-4 at 07:00 UTC, wall time 05:00 that
  // day first gets -5, lands on 10:00 UTC, then gets -4 and ends at 09:00 UTC.
  const int64_t offset = LocalOffsetSeconds(approxUnix - LocalOffsetSeconds(approxUnix));
  return {ticks_ - offset * TicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const int64_t unixSeconds = (ticks_ - UnixEpochTicks) / TicksPerSecond;
  return {ticks_ + LocalOffsetSeconds(unixSeconds) * TicksPerSecond, DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
  constexpr int64_t mask = (int64_t{1} << 62) - 1;
  if (kind_ == DateTimeKind::Local) {
    // Local dates travel as their UTC ticks, marked local.
    const int64_t utc = ToUniversalTime().ticks_;
    // Kind 2 sets bit 63, so the saved number of a local date is negative; the shift is done
    // unsigned to reach that bit.
    return static_cast<int64_t>(static_cast<uint64_t>(utc & mask) | (uint64_t{2} << 62));
  }
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_ & mask) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(int64_t value) {
  constexpr int64_t mask = (int64_t{1} << 62) - 1;
  const auto kind = static_cast<DateTimeKind>((static_cast<uint64_t>(value) >> 62) & 3);
  const int64_t ticks = value & mask;
  // The stored ticks are UTC, so a local date saved in one zone comes back as the same instant in
  // the reader's zone.
  if (kind == DateTimeKind::Local) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
  return {ticks, kind == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

bool DateTime::TryParse(const std::string& text, DateTime& out) {
  int y, mo, d, h, mi, s;
  char tail;
  // The extra %c catches trailing text: it would make the count 7, so 6 means nothing followed the
  // seconds.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  // Past year 9999 the ticks of a date would no longer fit their 64 bits.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return false;
  out = DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
  return true;
}

std::string DateTime::ToString() const {
  int y, m, d;
  Civil(y, m, d);
  char buf[48];  // room for any int the fields could hold, not just a real date
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
  return buf;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out, DateTimeKind kind) {
  // Exactly "YYYY-MM-DDTHH:MM:SS": digits where digits belong, the separators in place.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  auto field = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2),
            s = field(17, 2);
  // The day has no upper limit here because the round trip below checks it against the month's
  // length.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return false;
  const DateTime parsed(y, mo, d, h, mi, s, kind);
  if (parsed.Month() != mo || parsed.Day() != d) return false;  // a day past the month's end rolls over
  out = parsed;
  return true;
}
