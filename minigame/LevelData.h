#pragma once
// The pipe puzzles' table asset and its reader: 28 levels, each a sheet of rows of 28 digit codes,
// turned into piece records and the board's extent. Reading is plain data in and out, so the
// level tool and the tests read exactly what the game reads.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/resources/DataAsset.h"
#include "minigame/PipeTypes.h"


// The table's shape: 28 columns a row, 28 levels.
constexpr int kSheetColumns = 28;
constexpr int kSheetLevels = 28;

// One sheet row: 28 text cells, "Colume1" ... "Colume28".
struct SheetCellData {
  std::array<std::string, kSheetColumns> cells;
  void VisitFields(engine::FieldVisitor& v);
};

// The stored table; `documentID` names the spreadsheet it was made from.
class SheetLevelData : public engine::DataAsset {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  std::string documentID;
  std::array<std::vector<SheetCellData>, kSheetLevels> levels;
};

// One piece record: `pos` is (-row, column).
struct PipeData {
  std::string id;
  std::array<int, 2> pos{0, 0};
  PipeType pipeType = PipeType::WaterSource;
  // False for a type digit that names no piece: the record has no template and the board skips it.
  bool hasModel = false;
  PipeStatus pipeStatus = PipeStatus::None;
  int Row() const { return -pos[0]; }
  int Column() const { return pos[1]; }
};

struct LevelData {
  int level = 0;
  std::vector<PipeData> pipeDatas;
  int ColumeCount = 0;
  int RowCount = 0;
  // Set when a cell could not be read; the board is then left empty.
  std::string error;
  bool Ok() const { return error.empty(); }
};

// The rows of `level` (1..28); null for any other number (an empty board).
const std::vector<SheetCellData>* SwitchCurrentLevelData(const SheetLevelData& sheet, int level);
// Reads one cell into `out`; an error text when the cell is not a whole number.
std::optional<std::string> ConvertDataCellToPipeInfo(int row, int column, const std::string& text, LevelData& out);
void SetRowVsColumeCount(LevelData& out, int row, int rowAdd, int column, int columnAdd);
// The whole level; `where` names the table in error texts.
LevelData ReadLevel(const SheetLevelData& sheet, int level, const std::string& where);

