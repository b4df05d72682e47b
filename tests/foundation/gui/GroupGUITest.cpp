// Tabbed popups: one tab per record, the tab a screen opens on, clicks and titles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GuiStage.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/gui/ListViews.h"

namespace guitest {
namespace {

struct Record {
  std::string Name;
};

// The catalog the tabbed fixture screen shows.
const std::vector<Record> kRecords = {{"Sea_Turtle"}, {"Crab"}, {"Reef_Shark_Pup"}, {"Eel"}};

class TestTab : public BaseTab<const Record*> {};

// Feeds GroupGUI the catalog and only records what the base class asks for through Display and
// GoTo, so the tests can check which calls came, in what order and with what argument.
class TestGroupGUI : public GroupGUI<const Record*> {
 public:
  // The base fields are visited first, then openTab joins them under its own name. The case
  // without parameters expects tab 1 while the default here is 0, so the value has to reach the
  // screen through this visit.
  void VisitFields(FieldVisitor& v) override {
    GroupGUI::VisitFields(v);
    Field(v, "openTab", openTab);
  }
  int openTab = 0;
  std::vector<const Record*> displayed;
  std::vector<int> goTos;

 protected:
  // Hands out addresses inside kRecords, which is constant and lives as long as the program. The
  // tests compare tabs and displayed records by address, so copies of the records would not pass.
  std::vector<const Record*> Datas() override {
    std::vector<const Record*> out;
    for (const Record& r : kRecords) out.push_back(&r);
    return out;
  }
  void Display(const Record* data) override { displayed.push_back(data); }
  int OpenTabIndex() override { return openTab; }
  void GoTo(int position) override { goTos.push_back(position); }
};

ENGINE_COMPONENT(TestTab);
ENGINE_COMPONENT(TestGroupGUI);

// Compares by pointer and gives -1 when no tab is the selected one.
int SelectedIndex(const TestGroupGUI& g) {
  for (size_t i = 0; i < g.tabs.size(); ++i)
    if (g.tabs[i] == g.selectedTab.Get()) return static_cast<int>(i);
  return -1;
}

// Exactly one tab looks selected: its background swapped, raised and sized to its sprite.
void ExpectLooksSelected(const TestGroupGUI& g, int selected) {
  // Passing -1 asks that no tab looks selected: no index equals it, so each tab is held to the
  // unselected values.
  for (size_t i = 0; i < g.tabs.size(); ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    const bool on = static_cast<int>(i) == selected;
    const BaseTab<const Record*>* tab = g.tabs[i];
    EXPECT_EQ(tab->isSelected, on);
    UIImage* bg = tab->bgImage.Get();
    // A failed ASSERT leaves only this helper, before the null sprite is read; the calling test
    // carries on.
    ASSERT_NE(bg->sprite(), nullptr);
    EXPECT_EQ(bg->sprite()->path, on ? tab->selectedSprite.Shared()->path : tab->unselectedSprite.Shared()->path);
    EXPECT_FLOAT_EQ(bg->transform()->LocalPosition().y, on ? 12.0f : -4.0f);
    EXPECT_EQ(bg->gameObject()->GetComponent<RectTransform>()->SizeDelta(), on ? Vector2(40, 20) : Vector2(30, 16));
  }
}

TEST(GroupGUITest, TabsFollowTheRecordsWithTitlesSplitAtUnderscores) {
  GuiStage s;
  auto* g = dynamic_cast<TestGroupGUI*>(s.Screen("TabsGUI"));
  ASSERT_NE(g, nullptr);
  const std::vector<std::string> titles = {"Sea\nTurtle", "Crab", "Reef\nShark\nPup", "Eel"};
  // Must be an ASSERT, because the loop below indexes the tabs by the number of titles.
  ASSERT_EQ(g->tabs.size(), titles.size()) << "tabs are made when the screen is made";
  for (size_t i = 0; i < titles.size(); ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    EXPECT_EQ(g->tabs[i]->Data, &kRecords[i]);
    EXPECT_EQ(g->tabs[i]->titleText->text(), titles[i]);
    EXPECT_EQ(g->tabs[i]->transform()->Parent(), g->transform()->Find("Tabs"));
  }
  // Asking for the screen makes it and its tabs but does not open it, so nothing is selected yet.
  ExpectLooksSelected(*g, -1);
}

TEST(GroupGUITest, OpenParametersChooseTheTab) {
  struct Case {
    const char* name;
    // Sets the tab that a later open has to keep: opening with 3 and then with 7 leaves tab 3
    // selected.
    std::optional<GuiParams> before;  // an earlier open
    std::optional<GuiParams> params;  // nullopt: opened without parameters
    int selected;
    std::vector<int> goTos;
    bool warns;
  };
  // The first parameter picks the tab and the second goes to GoTo: {2, 5} selects index 2 and
  // records one GoTo(5), while {2} alone records none.
  const std::vector<Case> cases = {
      {"no parameters: the screen's own tab", std::nullopt, std::nullopt, 1, {}, false},
      {"[2]: the third tab", std::nullopt, GuiParams{2}, 2, {}, false},
      {"[2, 5]: the third tab, scrolled to 5", std::nullopt, GuiParams{2, 5}, 2, {5}, false},
      {"an index boxed as another integer", std::nullopt, GuiParams{3L}, 3, {}, false},
      {"[]: the tab stays", GuiParams{3}, GuiParams{}, 3, {}, false},
      {"[7]: out of range, the tab stays", GuiParams{3}, GuiParams{7}, 3, {}, true},
      {"[-1]: out of range, the tab stays", GuiParams{0}, GuiParams{-1}, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiStage s;
    auto* g = dynamic_cast<TestGroupGUI*>(s.Screen("TabsGUI"));
    ASSERT_NE(g, nullptr);
    if (c.before) s.gui->ShowGUI("TabsGUI", *c.before);
    // Drops the lines of the earlier open, so that only the open under test can account for a
    // warning.
    s.log.Clear();
    if (c.params)
      s.gui->ShowGUI("TabsGUI", *c.params);
    else
      s.gui->ShowGUI("TabsGUI");
    EXPECT_EQ(SelectedIndex(*g), c.selected);
    ExpectLooksSelected(*g, c.selected);
    ASSERT_FALSE(g->displayed.empty());
    // Only the last display counts, since an earlier open may have displayed a record too.
    EXPECT_EQ(g->displayed.back(), &kRecords[static_cast<size_t>(c.selected)]);
    EXPECT_EQ(g->goTos, c.goTos);
    // Checked both ways: a valid open must log nothing with this tag, and an out-of-range one must
    // log it.
    EXPECT_EQ(s.log.Contains("[GroupGUI]"), c.warns) << s.log.Joined();
  }
}

TEST(GroupGUITest, ClickingATabSelectsItAndClickingTheSelectedOneDoesNothing) {
  GuiStage s;
  auto* g = dynamic_cast<TestGroupGUI*>(s.Screen("TabsGUI"));
  ASSERT_NE(g, nullptr);
  s.gui->ShowGUI("TabsGUI");
  s.Frames(1);  // tabs listen to their buttons from their first frame
  // The displays column is a running total that starts at 1 from the opening itself. Clicking 3
  // makes it 2, clicking 3 again leaves it at 2, then 0 makes 3 and 1 makes 4, where the repeated
  // click leaves it.
  const struct {
    int click, selected;
    size_t displays;
  } clicks[] = {{3, 3, 2}, {3, 3, 2}, {0, 0, 3}, {1, 1, 4}, {1, 1, 4}};
  for (const auto& c : clicks) {
    SCOPED_TRACE("click tab " + std::to_string(c.click));
    // Pressing the button takes the same way as a player's click, through the tab's listener,
    // instead of calling the group directly.
    g->tabs[static_cast<size_t>(c.click)]->GetComponent<Button>()->Press();
    EXPECT_EQ(SelectedIndex(*g), c.selected);
    EXPECT_EQ(g->displayed.size(), c.displays);
    ExpectLooksSelected(*g, c.selected);
  }
}

}  // namespace
}  // namespace guitest
