#pragma once
// SheetData: a range of a spreadsheet as the spreadsheet service's "values" read returns it,
// and the key/value lookups the game's tuning reads from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SheetData {
  std::string range;
  std::string majorDimension;
  std::vector<std::vector<std::string>> values;

  // The second cell of the first row of two cells or more whose first cell is `key` (both
  // trimmed); empty text if none.
  std::string GetValue(std::string_view key) const;
  // The cells after the first of every row of three cells or more whose first cell is `key`,
  // trimmed, in order.
  std::vector<std::string> GetValues(std::string_view key) const;

  // The service's answer read field by field; nothing (and why) when it is not that JSON.
  static std::optional<SheetData> Parse(std::string_view text, std::string* why);
};
