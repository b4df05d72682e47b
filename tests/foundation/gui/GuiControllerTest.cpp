// The screen controller: screens by name, popups' open count, missing templates, log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiStage.h"
#include "engine/ui/Button.h"

namespace guitest {
namespace {

// Every case makes its own stage; once they are gone no popup may still count.
class GuiControllerTest : public ::testing::Test {
 protected:
  // GoogleTest runs this after the test body has returned and its local stages are destroyed. It
  // is what checks the case that ends with a popup still open: the world must take its count
  // along.
  void TearDown() override { EXPECT_EQ(BasePopupGUI::OpeningCount(), 0); }
};

// Half runs a quarter of a second, to stop in the middle of a popup's animation; Settle runs a
// full second, to let it end. Press uses the popup's own close button instead of the controller.
enum class Op { Show, Hide, HideAll, Press, Half, Settle };

struct Step {
  Op op;
  // HideAll, Half and Settle do not read the screen; the tables still name one to fill the field.
  const char* screen;
  int count;  // OpeningCount after the step
};

struct CountCase {
  const char* name;
  std::vector<Step> steps;
};

// A popup counts from the moment it is shown until its closing has ended, so Hide leaves the count
// at 1 and the following Settle brings it to 0. Showing it again while it closes must cancel the
// pending decrease: the count stays 1 through Show and Settle, and a later Hide takes it down
// once.
TEST_F(GuiControllerTest, OpeningCountCountsEachOpenPopupOnceAndNeverGoesNegative) {
  const char* P = "PopupGUI";
  const char* O = "OtherPopupGUI";
  const char* H = "HiddenPopupGUI";
  const std::vector<CountCase> cases = {
      {"open then close", {{Op::Show, P, 1}, {Op::Settle, P, 1}, {Op::Hide, P, 1}, {Op::Settle, P, 0}}},
      {"reopen while open",
       {{Op::Show, P, 1},
        {Op::Settle, P, 1},
        {Op::Show, P, 1},
        {Op::Settle, P, 1},
        {Op::Hide, P, 1},
        {Op::Settle, P, 0}}},
      {"hide a popup never shown",
       {{Op::Hide, P, 0},
        {Op::Settle, P, 0},
        {Op::Hide, P, 0},
        {Op::Settle, P, 0},
        {Op::Show, P, 1},
        {Op::Settle, P, 1},
        {Op::Hide, P, 1},
        {Op::Settle, P, 0}}},
      {"hide a closed popup",
       {{Op::Show, P, 1},
        {Op::Settle, P, 1},
        {Op::Hide, P, 1},
        {Op::Settle, P, 0},
        {Op::Hide, P, 0},
        {Op::Settle, P, 0}}},
      {"reopen while closing",
       {{Op::Show, P, 1},
        {Op::Settle, P, 1},
        {Op::Hide, P, 1},
        {Op::Half, P, 1},
        {Op::Show, P, 1},
        {Op::Settle, P, 1},
        {Op::Hide, P, 1},
        {Op::Settle, P, 0}}},
      {"close while opening", {{Op::Show, P, 1}, {Op::Half, P, 1}, {Op::Hide, P, 1}, {Op::Settle, P, 0}}},
      {"close button", {{Op::Show, P, 1}, {Op::Settle, P, 1}, {Op::Press, P, 1}, {Op::Settle, P, 0}}},
      {"two popups",
       {{Op::Show, P, 1},
        {Op::Show, O, 2},
        {Op::Settle, P, 2},
        {Op::Hide, P, 2},
        {Op::Settle, P, 1},
        {Op::Hide, O, 1},
        {Op::Settle, O, 0}}},
      {"template saved inactive",
       {{Op::Hide, H, 0},
        {Op::Settle, H, 0},
        {Op::Show, H, 1},
        {Op::Settle, H, 1},
        {Op::Press, H, 1},
        {Op::Settle, H, 0}}},
      {"hide all", {{Op::Show, P, 1}, {Op::Show, O, 2}, {Op::Settle, P, 2}, {Op::HideAll, P, 2}, {Op::Settle, P, 0}}},
      {"scene ends with a popup open", {{Op::Show, P, 1}, {Op::Settle, P, 1}}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh stage for each case. The step counts start from 0, so a popup left over from the
    // case before would show at the first step.
    GuiStage stage;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      switch (s.op) {
        case Op::Show:
          stage.gui->ShowGUI(s.screen);
          break;
        case Op::Hide:
          stage.gui->HideGUI(s.screen);
          break;
        case Op::HideAll:
          stage.gui->HideAllGUI();
          break;
        case Op::Press:
          // Finds the button by its path in the popup, so the template needs a child Panel with a
          // child Close. Either one missing would end in a null pointer here.
          stage.Screen(s.screen)->transform()->Find("Panel/Close")->gameObject()->GetComponent<Button>()->Press();
          break;
        case Op::Half:
          stage.Seconds(0.25f);
          break;
        case Op::Settle:
          stage.Seconds(1.0f);
          break;
      }
      EXPECT_EQ(BasePopupGUI::OpeningCount(), s.count);
      EXPECT_EQ(BasePopupGUI::HasOpeningPopup(), s.count > 0);
    }
  }
}

// Esc: the popup shown last closes first, as its close button would; one that waits for an answer
// (no close button) stays and still keeps the key from the play screen.
TEST_F(GuiControllerTest, TheTopPopupIsTheOneShownLastAndClosesLikeItsButton) {
  GuiStage stage;
  GUIController* gui = stage.gui;
  EXPECT_EQ(gui->TopPopup(), nullptr);
  EXPECT_FALSE(gui->CloseTopPopup());
  gui->ShowGUI("OtherPopupGUI");
  gui->ShowGUI("PopupGUI");
  gui->ShowGUI("OtherPopupGUI");  // shown again: on top again
  stage.Seconds(1.0f);
  auto* other = dynamic_cast<BasePopupGUI*>(stage.Screen("OtherPopupGUI"));
  auto* popup = dynamic_cast<BasePopupGUI*>(stage.Screen("PopupGUI"));
  // Screen gives the base screen type, so the casts also check that both templates really are
  // popups.
  ASSERT_TRUE(other && popup);
  EXPECT_EQ(gui->TopPopup(), other);
  EXPECT_TRUE(gui->CloseTopPopup());
  stage.Seconds(1.0f);
  EXPECT_FALSE(other->IsCountedOpen());
  EXPECT_EQ(gui->TopPopup(), popup);

  gui->ShowGUI("AnswerPopupGUI");
  stage.Seconds(1.0f);
  auto* answer = dynamic_cast<BasePopupGUI*>(stage.Screen("AnswerPopupGUI"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(gui->TopPopup(), answer);
  EXPECT_TRUE(gui->CloseTopPopup()) << "the key is taken";
  stage.Seconds(1.0f);
  EXPECT_TRUE(answer->IsCountedOpen()) << "but the popup waits for its answer";
  // Hiding by name closes the popup even though the key could not, and Popup underneath becomes
  // the top one again.
  gui->HideGUI("AnswerPopupGUI");
  stage.Seconds(1.0f);
  EXPECT_TRUE(gui->CloseTopPopup());
  stage.Seconds(1.0f);
  EXPECT_EQ(gui->TopPopup(), nullptr);
  EXPECT_FALSE(gui->CloseTopPopup());
}

// Each world counts its own open popups: a tool's scratch world beside the game's, or a test's
// world after another's, never sees them.
TEST_F(GuiControllerTest, EachWorldCountsItsOwnOpenPopups) {
  GuiStage game;
  game.gui->ShowGUI("PopupGUI");
  game.Seconds(1.0f);
  ASSERT_EQ(BasePopupGUI::OpeningCount(), 1);
  {
    GuiStage scratch;  // a second world beside the first
    // OpeningCount is static and answers for the current world, so the test has to switch worlds
    // before it asks about either.
    scratch.world->MakeCurrent();
    EXPECT_EQ(BasePopupGUI::OpeningCount(), 0);
    EXPECT_FALSE(BasePopupGUI::HasOpeningPopup());
    scratch.gui->ShowGUI("OtherPopupGUI");
    scratch.Seconds(1.0f);
    EXPECT_EQ(BasePopupGUI::OpeningCount(), 1);
  }
  // The scratch world was current and is now destroyed, so the game's world must be made current
  // again before the count is read.
  game.world->MakeCurrent();
  EXPECT_EQ(BasePopupGUI::OpeningCount(), 1) << "the scratch world's popup went with it";
  game.gui->HideGUI("PopupGUI");
  game.Seconds(1.0f);
  EXPECT_EQ(BasePopupGUI::OpeningCount(), 0);
}

TEST_F(GuiControllerTest, AMissingScreenIsReportedAndNothingIsMade) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*call)(GUIController&);
    const char* line;
  };
  const std::vector<Case> cases = {
      {"show", [](GUIController& g) { g.ShowGUI("NoSuchGUI"); }, "[GuiController] Not exist GUI: NoSuchGUI"},
      {"show with parameters", [](GUIController& g) { g.ShowGUI("NoSuchGUI", GuiParams{3}); },
       "[GuiController] Not exist GUI: NoSuchGUI"},
      {"hide", [](GUIController& g) { g.HideGUI("NoSuchGUI"); }, "[GuiController] Not exist GUI: NoSuchGUI"},
      {"no screen component", [](GUIController& g) { g.ShowGUI("BrokenGUI"); },
       "[GuiController] Not exist GUI: BrokenGUI"},
  };
  GuiStage stage;
  GUIController* gui = stage.gui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage.log.Clear();
    c.call(*gui);
    // Called twice on purpose: the error must appear at each attempt, so a failed lookup may not
    // be remembered in silence. That is why two error lines are expected below.
    c.call(*gui);
    size_t errors = 0;
    for (const auto& [level, text] : stage.log.Lines())
      if (level == LogLevel::Error && text == c.line) ++errors;
    EXPECT_EQ(errors, 2u) << stage.log.Joined();
  }
  EXPECT_EQ(gui->GetGUI("NoSuchGUI"), nullptr);
  EXPECT_EQ(gui->GetGUI("BrokenGUI"), nullptr);
  // BrokenGUI does have a template, but one without a screen component. Nothing made from it may
  // remain under the controller.
  EXPECT_EQ(gui->transform()->ChildCount(), 0u);
  EXPECT_TRUE(gui->instantiatedGUIs.empty() || !gui->instantiatedGUIs.begin()->second);
}

// Two shows of one screen make it once and open it twice, hence 2 * once for the open line. With
// showLog off the four information lines are expected 0 times, while the error for a missing
// screen is logged in both modes.
TEST_F(GuiControllerTest, InformationLinesOnlyWithShowLog) {
  for (bool showLog : {false, true}) {
    SCOPED_TRACE(showLog ? "showLog" : "quiet");
    GuiStage stage;
    stage.gui->showLog = showLog;
    stage.gui->ShowGUI("StillGUI");
    stage.gui->ShowGUI("StillGUI");
    stage.gui->HideGUI("StillGUI");
    stage.gui->ShowGUI("NoSuchGUI");
    const size_t once = showLog ? 1 : 0;
    EXPECT_EQ(stage.log.Count("[GuiController] Instantiate GUI: StillGUI"), once);
    EXPECT_EQ(stage.log.Count("[GuiController] Open GUI: StillGUI"), 2 * once);
    EXPECT_EQ(stage.log.Count("[GuiController] Hide GUI: StillGUI"), once);
    // The line about instantiating is written before the template is known to exist, so it appears
    // for a missing screen too.
    EXPECT_EQ(stage.log.Count("[GuiController] Instantiate GUI: NoSuchGUI"), once);
    EXPECT_EQ(stage.log.Count("[GuiController] Not exist GUI: NoSuchGUI"), 1u);
  }
}

// Asking for a screen creates it without showing it: it keeps the active state of its template,
// and is set up even when that state is inactive. Later requests return the same object until it
// is destroyed.
TEST_F(GuiControllerTest, AScreenIsMadeOnceSetUpAtCreationAndRemadeWhenDestroyed) {
  struct Case {
    const char* screen;
    bool active;   // as saved in its template
    size_t anims;  // animated graphics on active objects
  };
  for (const Case& c : {Case{"MovingGUI", true, 2}, Case{"HiddenPopupGUI", false, 1}}) {
    SCOPED_TRACE(c.screen);
    GuiStage stage;
    BaseGUI* first = stage.Screen(c.screen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), c.screen);
    EXPECT_EQ(first->transform()->Parent(), stage.gui->transform());
    EXPECT_EQ(first->gameObject()->ActiveSelf(), c.active);
    EXPECT_EQ(JournalOf(first).setUps, 1);
    ASSERT_NE(first->anim, nullptr);
    // Graphics on inactive objects are left out of the collected animations, so the number depends
    // on what the template has active.
    EXPECT_EQ(first->anim->anims.size(), c.anims);

    EXPECT_EQ(stage.Screen(c.screen), first);
    stage.gui->ShowGUI(c.screen);
    stage.Seconds(1.0f);
    EXPECT_EQ(JournalOf(first).setUps, 1) << "showing must not set it up again";
    EXPECT_EQ(JournalOf(first).opened, 1);

    stage.world->Destroy(first->gameObject());
    BaseGUI* second = stage.Screen(c.screen);  // still this frame: the old one is on its way out
    ASSERT_NE(second, nullptr);
    // The destroyed screen has not been removed yet, so both objects exist and must differ.
    // Handing out the old one would give the caller a screen that disappears with the next frame.
    ASSERT_NE(second, first);
    stage.Frames(1);
    // The old screen's removal during that frame must not clear the entry that now belongs to its
    // replacement.
    EXPECT_EQ(stage.Screen(c.screen), second);
    EXPECT_EQ(second->gameObject()->name(), c.screen);
    EXPECT_EQ(JournalOf(second).setUps, 1);
  }
}

}  // namespace
}  // namespace guitest
