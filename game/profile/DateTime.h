#pragma once
// DateTime: a calendar date and time in 100-nanosecond ticks since 0001-01-01 00:00, with a kind,
// the form the save format stores dates in.
#include <cstdint>
#include <string>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  DateTime() = default;
  DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime Now();     // local
  static DateTime UtcNow();

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTime Date() const { return {ticks_ - ticks_ % TicksPerDay, kind_}; }
  DateTime AddSeconds(double s) const { return {ticks_ + static_cast<int64_t>(s * TicksPerSecond), kind_}; }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  // Seconds from `other` to this.
  double SecondsSince(const DateTime& other) const;

  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // The 64-bit save form: ticks in the low 62 bits, the kind in the top two.
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t value);

  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_ && kind_ == o.kind_; }
  std::string ToString() const;  // "yyyy-mm-dd hh:mm:ss"
  // Reads ToString's form as a local time; false for anything else, or a field out of its range
  // (years 1 to 9999).
  static bool TryParse(const std::string& text, DateTime& out);
  // Reads "YYYY-MM-DDTHH:MM:SS" as a time of the given kind; false for any other text or a date
  // the calendar does not have (February 30th, hour 24).
  static bool ParseIso(const std::string& text, DateTime& out, DateTimeKind kind = DateTimeKind::Local);

 private:
  void Civil(int& y, int& m, int& d) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
