/*
 * Turns a spreadsheet answer from JSON into rows of text cells and looks up values in them by key.
 * Parse gives back either a complete table or nothing with a reason, so a half-read one never
 * reaches the caller. Cells keep their spaces as received; the lookups trim them, but not the key
 * they are given.
 */
#include "services/sheet/SheetData.h"

#include <nlohmann/json.hpp>

namespace {

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string SheetData::GetValue(std::string_view key) const {
  for (const auto& row : values)
    if (row.size() >= 2 && Trim(row[0]) == key) return std::string(Trim(row[1]));
  // A missing key and a key with a blank cell both give empty text, so callers cannot tell them
  // apart.
  return {};
}

std::vector<std::string> SheetData::GetValues(std::string_view key) const {
  // A row of two cells is passed over here although GetValue accepts it: "speed", "3" adds
  // nothing, while "speed", "3", "4" adds 3 and 4.
  std::vector<std::string> out;
  for (const auto& row : values)
    if (row.size() >= 3 && Trim(row[0]) == key)
      for (size_t i = 1; i < row.size(); ++i) out.emplace_back(Trim(row[i]));
  return out;
}

std::optional<SheetData> SheetData::Parse(std::string_view text, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<SheetData> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // With exceptions off, malformed text comes back as a discarded value, which the next line
  // tests.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("the answer is not JSON");
  if (!doc.is_object()) return fail("the answer is not a JSON object");
  SheetData data;
  const auto range = doc.find("range");
  if (range == doc.end() || !range->is_string()) return fail("\"range\" is missing or not text");
  data.range = range->get<std::string>();
  if (const auto dim = doc.find("majorDimension"); dim != doc.end()) {
    if (!dim->is_string()) return fail("\"majorDimension\" is not text");
    data.majorDimension = dim->get<std::string>();
  }
  // An empty range comes without "values".
  if (const auto rows = doc.find("values"); rows != doc.end()) {
    if (!rows->is_array()) return fail("\"values\" is not a list of rows");
    for (size_t r = 0; r < rows->size(); ++r) {
      const nlohmann::json& row = (*rows)[r];
      if (!row.is_array()) return fail("\"values\" row " + std::to_string(r) + " is not a list of cells");
      std::vector<std::string> cells;
      for (size_t c = 0; c < row.size(); ++c) {
        // A bare number is refused too: the cell must be "3", not 3.
        if (!row[c].is_string())
          return fail("\"values\" row " + std::to_string(r) + " cell " + std::to_string(c) + " is not text");
        cells.push_back(row[c].get<std::string>());
      }
      data.values.push_back(std::move(cells));
    }
  }
  return data;
}
