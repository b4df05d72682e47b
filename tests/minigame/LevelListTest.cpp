// The level list: rows of numbers in a snake order, shown by the shipped "MiniGameLevels" scene
// through a recycled list that keeps only the rows in view as objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "minigame/SelectLevelPanel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<int> Ids(const ListSelectLevelItemData& row) {
  std::vector<int> out;
  for (const auto& d : row.datas) out.push_back(d.id);
  return out;
}

TEST(LevelListOrder, RowsRunInASnakeEachContinuingTheCount) {
  const auto rows = SelectLevelPanel::SnakeRows(SelectLevelPanel::RowCount, SelectLevelPanel::ItemsPerRow);
  // 1800 rows of five items carry the ids 0 to 8999.
  ASSERT_EQ(rows.size(), 1800u);
  struct Case {
    size_t row;
    std::vector<int> ids;
  };
  // Rows with an even index count up and odd ones count down. Row 1799 covers the ids from 1799 *
  // 5 = 8995 and, being odd, begins at 8999.
  for (const Case& c : {Case{0, {0, 1, 2, 3, 4}}, Case{1, {9, 8, 7, 6, 5}}, Case{2, {10, 11, 12, 13, 14}},
                        Case{1799, {8999, 8998, 8997, 8996, 8995}}})
    EXPECT_EQ(Ids(rows[c.row]), c.ids) << "row " << c.row;
  EXPECT_TRUE(SelectLevelPanel::SnakeRows(0, 5).empty());
}

class LevelList : public ::testing::Test {
 protected:
  // The screen is sized and the services are in place before the scene loads, and one frame runs
  // before the panel is looked up. The check on loading does not stop the constructor, so panel
  // and scroll can stay null; that is why the tests assert on panel first.
  LevelList() {
    world.MakeCurrent();
    world.screen.Resize(540, 960);
    world.Emplace<engine::PrefsStore>();
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    EXPECT_TRUE(engine::SceneManager::Of(engine::World::Get()).LoadScene("MiniGameLevels"));
    world.Frame(kFrame);
    panel = world.FindObjectOfType<SelectLevelPanel>();
    if (panel) scroll = panel->verticalScroll.Get();
  }
  std::vector<SelectLevelItemRow*> RowObjects() const {
    std::vector<SelectLevelItemRow*> out;
    // Other children of the content are passed over, so the result counts only row objects.
    for (engine::Transform* t : scroll->content->transform()->Children())
      if (auto* r = t->gameObject()->GetComponent<SelectLevelItemRow>()) out.push_back(r);
    return out;
  }
  // The texts of the row object placed at list position `index`.
  std::vector<std::string> TextsAt(int index) const {
    // The distance from one row to the next is the reference row's height plus the spacing.
    const float step = panel->referenceObject->GetComponent<engine::RectTransform>()->SizeDelta().y + SelectLevelPanel::Spacing;
    for (SelectLevelItemRow* r : RowObjects()) {
      const float y = r->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
      // Rows hang downwards, so row `index` sits at y = -index * step and the sum is near zero
      // only for that row. Searching by position matters because an object's place among the
      // children need not match the row it shows.
      if (std::abs(y + static_cast<float>(index) * step) > 1e-3f) continue;
      std::vector<std::string> out;
      for (SelectLevelItem* item : r->UsingItems()) out.push_back(item->levelText->text());
      return out;
    }
    // No object lies at that position, which is the normal answer for a row out of view.
    return {};
  }
  void ScrollToRow(float row) {
    const float step = panel->referenceObject->GetComponent<engine::RectTransform>()->SizeDelta().y + SelectLevelPanel::Spacing;
    engine::Vector2 p = scroll->content->AnchoredPosition();
    // Moving the content up by whole steps brings the wanted row to the top of the view.
    p.y = row * step;
    scroll->content->SetAnchoredPosition(p);
    // The position was set directly, so the change is announced by hand; the tests read the rows
    // right afterwards without stepping a frame.
    scroll->onValueChanged.Invoke(scroll->NormalizedPosition());
  }

  engine::World world;
  SelectLevelPanel* panel = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(LevelList, OnlyTheRowsInViewExistAndTheyShowTheTopOfTheList) {
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(panel->List().Items().size(), 1800u);
  const size_t objects = RowObjects().size();
  // The list's RowCount is the number of live row objects, not the 1800 items it holds.
  EXPECT_EQ(objects, panel->List().RowCount());
  EXPECT_GE(objects, 5u);
  EXPECT_LE(objects, 20u) << "1800 rows, a screenful of objects";
  EXPECT_EQ(TextsAt(0), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(TextsAt(1), (std::vector<std::string>{"9", "8", "7", "6", "5"}));
  EXPECT_EQ(TextsAt(2), (std::vector<std::string>{"10", "11", "12", "13", "14"}));
}

TEST_F(LevelList, ScrollingHandsTheSameObjectsTheRowsComingIntoView) {
  ASSERT_NE(panel, nullptr);
  const size_t objects = RowObjects().size();
  // Normalized positions run from 0 at the bottom to 1 at the top.
  scroll->SetVerticalNormalizedPosition(0);  // the bottom of the list
  world.Frame(kFrame);
  EXPECT_EQ(RowObjects().size(), objects);
  EXPECT_EQ(TextsAt(1799), (std::vector<std::string>{"8999", "8998", "8997", "8996", "8995"}));
  EXPECT_TRUE(TextsAt(0).empty()) << "the top row's object went to the bottom";
  ScrollToRow(900);
  EXPECT_EQ(RowObjects().size(), objects);
  // Row 900 is even, so it counts up from 900 * 5 = 4500.
  EXPECT_EQ(TextsAt(900), (std::vector<std::string>{"4500", "4501", "4502", "4503", "4504"}));
}

TEST_F(LevelList, ARowLogsItsItemsWhenRefreshedOnlyWhenAskedTo) {
  ASSERT_NE(panel, nullptr);
  // Capturing starts here, after the fixture has loaded the scene, so only the scrolling below is
  // counted.
  engine::LogCapture log;
  ScrollToRow(1);  // one row leaves at the top, one comes in at the bottom
  EXPECT_EQ(log.Count("[SelectLevelItemRow] items:"), 0u) << "quiet by default";
  // Setting the flag on the present objects is enough, because scrolling reuses them for the rows
  // that come in.
  for (SelectLevelItemRow* r : RowObjects()) r->showLog = true;
  ScrollToRow(2);
  // Moving on by one row refreshes just the one object that changes rows, hence a single line.
  EXPECT_EQ(log.Count("[SelectLevelItemRow] items: 5"), 1u) << log.Joined();
  ScrollToRow(2);
  EXPECT_EQ(log.Count("[SelectLevelItemRow] items: 5"), 1u) << "a row that stays is not refreshed again";
}

}  // namespace
