// Reading the level table: cell codes, the board's extent, levels outside the table, and cells
// that are not whole numbers.
#include <gtest/gtest.h>

#include "tests/minigame/BoardFixture.h"

namespace minigametest {
namespace {

// One code and what it should read as. When recorded is false no piece is expected, and the
// remaining fields are not compared.
struct CellCase {
  const char* code;
  bool recorded;
  std::string id;
  PipeType type;
  bool hasModel;
  PipeStatus status;
};

// The first digit is the id, the second the type (1 source, 2 straight, 3 curve, 4 target), and
// the third is read according to that type. So 5 means Horizontal in "125" but nothing in "135",
// and "134" is a curve with BottomRight. A missing or unknown type digit leaves WaterSource in
// place with hasModel false, so the type alone does not prove a real piece.
TEST(LevelData, EachCellCodeReadsAsItsDigitsSay) {
  const std::vector<CellCase> cases = {
      {"110", true, "1", PipeType::WaterSource, true, PipeStatus::None},
      {"245", true, "2", PipeType::Target, true, PipeStatus::Horizontal},
      {"134", true, "1", PipeType::Curvy, true, PipeStatus::BottomRight},
      {"135", true, "1", PipeType::Curvy, true, PipeStatus::None},  // 5 is no curve code
      {"125", true, "1", PipeType::Straight, true, PipeStatus::Horizontal},
      {"126", true, "1", PipeType::Straight, true, PipeStatus::Vertical},
      {"123", true, "1", PipeType::Straight, true, PipeStatus::None},  // 2 is the straight digit
      {"133", true, "1", PipeType::Curvy, true, PipeStatus::BottomLeft},
      {"121", true, "1", PipeType::Straight, true, PipeStatus::None},  // 1 is no straight code
      {"304", true, "3", PipeType::WaterSource, false, PipeStatus::None},  // 0 is no type digit
      {"9", true, "9", PipeType::WaterSource, false, PipeStatus::None},
      {"1349", true, "1", PipeType::Curvy, true, PipeStatus::BottomRight},  // further digits ignored
      {"0", false, "", PipeType::WaterSource, false, PipeStatus::None},
      {"045", false, "", PipeType::WaterSource, false, PipeStatus::None},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.code);
    LevelData out;
    // The result is false for recorded and skipped cells alike, so it does not tell whether a
    // piece was added; the list does.
    EXPECT_FALSE(ConvertDataCellToPipeInfo(2, 5, c.code, out));
    ASSERT_EQ(out.pipeDatas.size(), c.recorded ? 1u : 0u);
    if (!c.recorded) continue;
    const PipeData& d = out.pipeDatas[0];
    EXPECT_EQ(d.id, c.id);
    // The row is stored negated, 2 as -2, while the column keeps its sign.
    EXPECT_EQ(d.pos[0], -2);
    EXPECT_EQ(d.pos[1], 5);
    EXPECT_EQ(d.pipeType, c.type);
    EXPECT_EQ(d.hasModel, c.hasModel);
    EXPECT_EQ(d.pipeStatus, c.status);
  }
}

TEST(LevelData, TheExtentGrowsByEachPieceFootprint) {
  auto sheet = Sheet({{"110", "0", "0", "0", "245"}});
  LevelData L = ReadLevel(*sheet, 1, "fixture");
  ASSERT_TRUE(L.Ok()) << L.error;
  EXPECT_EQ(L.pipeDatas.size(), 2u);
  // The target in column 4 reaches two columns and one row on: 4 + 2 + 1 = 7 columns and 0 + 1 + 1
  // = 2 rows.
  EXPECT_EQ(L.ColumeCount, 7);
  EXPECT_EQ(L.RowCount, 2);
  // A curve reaches two on, a piece without a type none.
  auto more = Sheet({{"0"}, {"0", "0", "132"}, {"0", "0", "0", "0", "0", "0", "0", "0", "904"}});
  L = ReadLevel(*more, 1, "fixture");
  // The curve at row 1, column 2 gives 2 + 2 + 1 = 5 columns and 1 + 2 + 1 = 4 rows. The typeless
  // "904" in column 8 adds nothing to the extent, though it is still listed as a piece.
  EXPECT_EQ(L.ColumeCount, 5);
  EXPECT_EQ(L.RowCount, 4);
  EXPECT_EQ(L.pipeDatas.size(), 2u);
}

TEST(LevelData, ALevelOutsideTheTableIsAnEmptyBoard) {
  auto sheet = Sheet({{"110", "125", "245"}});
  // Both sides of the range from 1 to 28, with 29 the first level past the end. Such a level is
  // empty but is no error.
  for (int level : {0, -1, 29, 1000}) {
    LevelData L = ReadLevel(*sheet, level, "fixture");
    EXPECT_TRUE(L.Ok());
    EXPECT_TRUE(L.pipeDatas.empty()) << level;
    EXPECT_EQ(L.ColumeCount, 0);
    EXPECT_EQ(L.RowCount, 0);
  }
  // The last valid level, to catch a bound that is one too low.
  EXPECT_EQ(ReadLevel(*Sheet({{"110"}}, 28), 28, "fixture").pipeDatas.size(), 1u);
}

TEST(LevelData, ACellThatIsNoWholeNumberIsAnErrorNamingTheTableAndThePlace) {
  // The last entry is all digits but too large for a 32-bit integer.
  for (const char* bad : {"", "12a", "1.5", " 12", "abc", "99999999999"}) {
    SCOPED_TRACE(bad);
    // The bad cell is in the second row and second column of level 3, which the message must name
    // counting from 1.
    auto sheet = Sheet({{"110", "125", "245"}, {"0", bad}}, 3);
    LevelData L = ReadLevel(*sheet, 3, "Datas/MiniGame/SheetLevelData");
    EXPECT_FALSE(L.Ok());
    EXPECT_NE(L.error.find("Datas/MiniGame/SheetLevelData, Level3, row 2, Colume2"), std::string::npos) << L.error;
    EXPECT_TRUE(L.pipeDatas.empty()) << "a half-read board is no board";
  }
  // A sign is part of a whole number: "-125" reads as the piece "125".
  LevelData L = ReadLevel(*Sheet({{"-125", "+134"}}), 1, "fixture");
  ASSERT_TRUE(L.Ok()) << L.error;
  // Checked before indexing, since the signs could have kept these cells from being recorded.
  ASSERT_EQ(L.pipeDatas.size(), 2u);
  EXPECT_EQ(L.pipeDatas[0].pipeType, PipeType::Straight);
  EXPECT_EQ(L.pipeDatas[1].pipeStatus, PipeStatus::BottomRight);
}

}  // namespace
}  // namespace minigametest
