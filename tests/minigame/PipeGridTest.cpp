// Water decided on the grid must agree with touching connectors: for every piece of every shipped
// level, turned to each quarter and stopped mid-turn, the pieces the grid joins it to are the
// pieces whose connectors would touch its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Transform.h"
#include "tests/minigame/BoardFixture.h"

namespace minigametest {
namespace {

// Connectors are small: they touch only where their centres all but meet, which for ends half a
// cell out is within about a degree of a right angle.
constexpr float kContact = 0.01f;

class PipeGridTest : public BoardFixture {};

std::set<Pipe*> Touching(Pipe* p, const std::vector<Pipe*>& all) {
  std::set<Pipe*> out;
  for (PipeConnect* a : p->PipeConnects())
    for (Pipe* q : all) {
      if (q == p) continue;
      for (PipeConnect* b : q->PipeConnects())
        if (engine::math::Distance(a->transform()->Position(), b->transform()->Position()) < kContact) out.insert(q);
    }
  return out;
}

TEST_F(PipeGridTest, GridLinksMatchTouchingConnectorsForEveryTurnOnTheShippedLevels) {
  auto table = engine::Resources::Load<SheetLevelData>("Datas/MiniGame/SheetLevelData");
  ASSERT_NE(table, nullptr);
  size_t compared = 0;
  for (int level = 1; level <= kSheetLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    MinigameManager* m = Build(table, level);
    Frames(1);
    std::vector<Pipe*> all;
    for (const auto& p : m->PipeList()) all.push_back(p.Get());
    ASSERT_FALSE(all.empty());
    for (size_t i = 0; i < all.size(); ++i) {
      Pipe* p = all[i];
      // Only neighbours can touch: the board around the piece is the piece and its four.
      std::vector<Pipe*> near{p};
      for (Pipe* q : all)
        if (std::abs(q->Row() - p->Row()) + std::abs(q->Column() - p->Column()) == 1) near.push_back(q);
      const engine::Quaternion start = p->transform()->LocalRotation();
      for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 90.02f, 269.98f, 45.0f, 80.0f, 10.0f}) {
        p->transform()->SetLocalRotation(engine::math::Euler(0.0f, yaw, 0.0f));
        std::vector<PipeGrid::GridPiece> g;
        for (Pipe* q : near) g.push_back(q->AsGridPiece());
        const std::vector<std::vector<int>> links = PipeGrid::Links(g);
        std::set<Pipe*> byGrid;
        for (int j : links[0]) byGrid.insert(near[static_cast<size_t>(j)]);
        ASSERT_EQ(byGrid, Touching(p, near)) << "piece at row " << p->Row() << ", column " << p->Column() << ", yaw " << yaw;
        ++compared;
      }
      p->transform()->SetLocalRotation(start);
    }
    world.Destroy(m->gameObject());
    Frames(1);
  }
  EXPECT_GT(compared, 20000u);
}

TEST_F(PipeGridTest, PiecesStartAtTheYawTheToolAndTheSolverAssume) {
  std::vector<std::string> row;
  for (const char* code : {"115", "245", "121", "125", "126", "130", "131", "132", "133", "134", "135"}) row.push_back(code);
  MinigameManager* m = Build(Sheet({row}));
  Frames(1);
  ASSERT_EQ(m->PipeList().size(), row.size());
  for (const auto& p : m->PipeList()) {
    const float expected = PipeGrid::StartYaw(p->GetPipeType(), p->GetPipeStatus());
    EXPECT_EQ(PipeGrid::QuarterTurns(p->Yaw()), PipeGrid::QuarterTurns(expected < 0 ? expected + 360 : expected))
        << row[static_cast<size_t>(p->Column())];
    EXPECT_TRUE(PipeGrid::IsRightAngle(p->Yaw()));
  }
  // A curve coded BottomLeft starts half a turn round; one tap later its code is BottomRight.
  Pipe* curve = At(0, 8);  // "133"
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetPipeStatus(), PipeStatus::BottomLeft);
  EXPECT_NEAR(curve->Yaw(), 180.0f, 0.01f);
  curve->RotatePipe(0.5f);
  EXPECT_EQ(curve->GetPipeStatus(), PipeStatus::BottomRight);
  // A straight piece coded Vertical lies as its template does, like one coded Horizontal.
  EXPECT_NEAR(At(0, 4)->Yaw(), At(0, 3)->Yaw(), 0.01f);
}

}  // namespace
}  // namespace minigametest
