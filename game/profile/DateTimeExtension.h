#pragma once
// Date and clock helpers: day changes and "mm:ss" / "hh:mm:ss" counters.
#include <string>

#include "game/profile/DateTime.h"

struct TimeConst {
  static constexpr int SECONDS_PER_HOUR = 3600;
  static constexpr int SECONDS_PER_DAY = 86400;
  static constexpr int SECOND_PER_MINUTE = 60;
  static constexpr int MINUTES_PER_HOUR = 60;
  static constexpr int MINUTES_PER_DAY = 1440;
  static constexpr int HOURS_PER_DAY = 24;
};

struct DateTimeExtension {
  // True when compare's calendar day lies before current's; times of day are ignored.
  static bool IsDayAfter(const DateTime& current, const DateTime& compare);
  static std::string GetMinuteFormat(int seconds);  // minutes are not wrapped at 60
  static std::string GetHourFormat(int seconds);
};
