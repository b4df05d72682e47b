// The shipped levels: 28 of them, boards growing from 3 x 3 cells to the table's 28 columns,
// every one read as the game reads it and solvable with at least one tap.
#include <gtest/gtest.h>

#include "minigame/PipeKinds.h"
#include "minigame/PieceTemplates.h"
#include "minigame/PipeSolver.h"
#include "tests/minigame/BoardFixture.h"

namespace minigametest {
namespace {

// These tests never call Build; they use the fixture for its current world and its resources.
class LevelContent : public BoardFixture {};

TEST_F(LevelContent, EveryLevelIsReadableSolvableAndTheBoardsGrow) {
  auto table = engine::Resources::Load<SheetLevelData>("Datas/MiniGame/SheetLevelData");
  ASSERT_NE(table, nullptr);
  PipeSolver::Shapes shapes;
  ASSERT_TRUE(PieceTemplates::Shapes(shapes));
  // Straights and curves pass water between two ends, while source and target have one end each
  // and so close a path.
  EXPECT_EQ(shapes[static_cast<size_t>(PipeType::Straight)].ends.size(), 2u);
  EXPECT_EQ(shapes[static_cast<size_t>(PipeType::Curvy)].ends.size(), 2u);
  EXPECT_EQ(shapes[static_cast<size_t>(PipeType::WaterSource)].ends.size(), 1u);
  EXPECT_EQ(shapes[static_cast<size_t>(PipeType::Target)].ends.size(), 1u);

  int lastRows = 0;
  for (int level = 1; level <= kSheetLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const LevelData L = ReadLevel(*table, level, "SheetLevelData");
    ASSERT_TRUE(L.Ok()) << L.error;
    const int rows = static_cast<int>(table->levels[static_cast<size_t>(level - 1)].size());
    // Boards may keep their size from one level to the next but never shrink.
    EXPECT_GE(rows, lastRows);
    lastRows = rows;
    if (level == 1) {
      EXPECT_EQ(rows, 3);
    }
    if (level == kSheetLevels) {
      EXPECT_EQ(rows, kSheetColumns);
    }
    const auto board = PipeSolver::StartingBoard(L, shapes);
    int sources = 0, targets = 0;
    // Each comparison adds 0 or 1. One source and one target per level leave no doubt about what
    // the solver has to join.
    for (const auto& p : board) sources += p.type == PipeType::WaterSource, targets += p.type == PipeType::Target;
    EXPECT_EQ(sources, 1);
    EXPECT_EQ(targets, 1);
    const PipeSolver::Solution s = PipeSolver::Solve(board);
    ASSERT_TRUE(s.solved);
    // A board needing no turns would start with a wet target and begin its win hold without the
    // player.
    EXPECT_GT(s.turns, 0) << "no board is won before the first tap";
    const auto solved = PipeSolver::Applied(board, s);
    // The solver's answer is not taken on its word: its turns are applied to the starting board,
    // and the water is worked out again from the grid links.
    const auto wet = PipeGrid::Wet(solved, PipeGrid::Links(solved));
    bool reached = false;
    // The wet flags run parallel to the pieces, so the index ties the flag to the target.
    for (size_t i = 0; i < solved.size(); ++i) reached |= solved[i].type == PipeType::Target && wet[i];
    EXPECT_TRUE(reached);
  }
}

// Each template names its own kind of piece, in the order of PipeType.
TEST_F(LevelContent, EachPieceTemplateCarriesItsOwnKindOfPipe) {
  const auto templates = PieceTemplates::Load();
  // Must stop the test on a null template, because the lambda below dereferences each one.
  for (const auto* t : templates) ASSERT_NE(t, nullptr);
  // Looked up by the base class, so the casts below tell which derived pipe the template really
  // carries.
  const auto kind = [&](PipeType type) { return templates[static_cast<size_t>(type)]->GetComponent<Pipe>(); };
  EXPECT_NE(dynamic_cast<WaterResourcePipe*>(kind(PipeType::WaterSource)), nullptr);
  EXPECT_NE(dynamic_cast<StraighPipe*>(kind(PipeType::Straight)), nullptr);
  EXPECT_NE(dynamic_cast<CurvyPipe*>(kind(PipeType::Curvy)), nullptr);
  EXPECT_NE(dynamic_cast<TargetPipe*>(kind(PipeType::Target)), nullptr);
}

}  // namespace
}  // namespace minigametest
