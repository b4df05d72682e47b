#include "minigame/LevelData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/resources/DataAsset.h"

ENGINE_DATA_ASSET(SheetLevelData);

namespace {

// Field names of the table, "Colume1" ... and "Level1" ...; built once, since fields are named
// by views that must outlive the visit.
template <size_t N>
std::array<std::string, N> Numbered(const std::string& prefix) {
  std::array<std::string, N> names;
  for (size_t i = 0; i < N; ++i) names[i] = prefix + std::to_string(i + 1);
  return names;
}
const std::array<std::string, kSheetColumns>& ColumnNames() {
  static const auto names = Numbered<kSheetColumns>("Colume");
  return names;
}
const std::array<std::string, kSheetLevels>& LevelNames() {
  static const auto names = Numbered<kSheetLevels>("Level");
  return names;
}

// A cell is a whole number as a 32-bit integer would read it: an optional sign, then digits only.
bool IsWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  int32_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end;
}

// A cell shown in a message, cut short: the table is outside data.
std::string Quoted(const std::string& text) {
  constexpr size_t kMax = 24;
  return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
}

}  // namespace

void SheetCellData::VisitFields(engine::FieldVisitor& v) {
  for (int i = 0; i < kSheetColumns; ++i) engine::Field(v, ColumnNames()[static_cast<size_t>(i)], cells[static_cast<size_t>(i)]);
}

void SheetLevelData::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "documentID", documentID);
  for (int i = 0; i < kSheetLevels; ++i) engine::Field(v, LevelNames()[static_cast<size_t>(i)], levels[static_cast<size_t>(i)]);
}

const std::vector<SheetCellData>* SwitchCurrentLevelData(const SheetLevelData& sheet, int level) {
  if (level < 1 || level > kSheetLevels) return nullptr;
  return &sheet.levels[static_cast<size_t>(level - 1)];
}

void SetRowVsColumeCount(LevelData& out, int row, int rowAdd, int column, int columnAdd) {
  out.RowCount = std::max(out.RowCount, row + rowAdd + 1);
  out.ColumeCount = std::max(out.ColumeCount, column + columnAdd + 1);
}

std::optional<std::string> ConvertDataCellToPipeInfo(int row, int column, const std::string& text, LevelData& out) {
  if (!IsWholeNumber(text)) return "row " + std::to_string(row + 1) + ", Colume" + std::to_string(column + 1) + ": " +
                                    Quoted(text) + " is not a whole number";
  // A sign is part of a whole number but no digit of the code.
  const std::string digits = (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
  if (digits.empty() || digits[0] == '0') return std::nullopt;
  PipeData d;
  d.id = std::string(1, digits[0]);
  d.pos = {-row, column};
  const int type = digits.size() > 1 ? digits[1] - '0' : 0;
  switch (type) {
    case 1: d.pipeType = PipeType::WaterSource; d.hasModel = true; SetRowVsColumeCount(out, row, 1, column, 1); break;
    case 2: d.pipeType = PipeType::Straight; d.hasModel = true; SetRowVsColumeCount(out, row, 1, column, 1); break;
    case 3: d.pipeType = PipeType::Curvy; d.hasModel = true; SetRowVsColumeCount(out, row, 2, column, 2); break;
    case 4: d.pipeType = PipeType::Target; d.hasModel = true; SetRowVsColumeCount(out, row, 1, column, 2); break;
    default: break;  // type 0 and no template
  }
  const int orientation = digits.size() > 2 ? digits[2] - '0' : 0;
  if (d.hasModel && d.pipeType == PipeType::Curvy) {
    if (orientation >= 1 && orientation <= 4) d.pipeStatus = static_cast<PipeStatus>(orientation);
  } else if (orientation == 5 || orientation == 6) {
    d.pipeStatus = static_cast<PipeStatus>(orientation);
  }
  out.pipeDatas.push_back(std::move(d));
  return std::nullopt;
}

LevelData ReadLevel(const SheetLevelData& sheet, int level, const std::string& where) {
  LevelData out;
  out.level = level;
  const std::vector<SheetCellData>* rows = SwitchCurrentLevelData(sheet, level);
  if (!rows) return out;
  for (size_t r = 0; r < rows->size(); ++r) {
    for (int c = 0; c < kSheetColumns; ++c) {
      if (auto err = ConvertDataCellToPipeInfo(static_cast<int>(r), c, (*rows)[r].cells[static_cast<size_t>(c)], out)) {
        out.error = where + ", Level" + std::to_string(level) + ", " + *err;
        out.pipeDatas.clear();
        return out;
      }
    }
  }
  return out;
}

