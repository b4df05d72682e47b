/*
 * Compares calendar days and formats second counts as clock text, the hour form handing its
 * remainder to the minute form.
 */
#include "game/profile/DateTimeExtension.h"

#include "foundation/common/StringExtension.h"

using KeloExtension::StringExtension::FillBefore;

// Fields are compared without zone conversion, so both dates should be of the same kind.
bool DateTimeExtension::IsDayAfter(const DateTime& current, const DateTime& compare) {
  if (compare.Year() < current.Year()) return true;
  if (compare.Year() != current.Year()) return false;
  if (compare.Month() < current.Month()) return true;
  if (compare.Month() != current.Month()) return false;
  return compare.Day() < current.Day();
}

std::string DateTimeExtension::GetMinuteFormat(int seconds) {
  return FillBefore(std::to_string(seconds / 60), "0", 2) + ":" + FillBefore(std::to_string(seconds % 60), "0", 2);
}

// 3725 gives 1 hour and leaves 125 seconds, formatted as 02:05.
std::string DateTimeExtension::GetHourFormat(int seconds) {
  return FillBefore(std::to_string(seconds / 3600), "0", 2) + ":" + GetMinuteFormat(seconds % 3600);
}
