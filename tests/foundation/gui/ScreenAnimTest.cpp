// Screens opening and closing with their show and hide animations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GuiStage.h"
#include "engine/ui/CanvasGroup.h"

namespace guitest {
namespace {

constexpr float kHiddenY = -1000;  // the panels' hidden place in the fixtures; shown at 0

float PanelY(GuiStage& s, const char* screen) { return s.Panel(screen).y; }
bool Interactable(GuiStage& s, const char* screen) {
  return s.Screen(screen)->gameObject()->GetComponent<CanvasGroup>()->interactable;
}
float BadgeScale(GuiStage& s, const char* screen) {
  return s.Screen(screen)->transform()->Find("Badge")->LocalScale().x;
}

TEST(ScreenAnimTest, ShowingAnOpenScreenReplaysTheShowFromItsStart) {
  GuiStage s;
  const char* M = "MovingGUI";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("show " + std::to_string(round));
    s.gui->ShowGUI(M);
    // No frame has run since the call, so ShowGUI itself must put the panel at its start. In the
    // second round this means a jump back from 0 to -1000.
    EXPECT_FLOAT_EQ(PanelY(s, M), kHiddenY);
    EXPECT_FLOAT_EQ(BadgeScale(s, M), 0);
    EXPECT_FALSE(Interactable(s, M));
    s.Seconds(0.25f);  // the linear panel half-way, the badge at its end
    // 15 frames into a half-second move puts the panel near -500; the tolerance of 1 allows for
    // rounding in the summed steps.
    EXPECT_NEAR(PanelY(s, M), kHiddenY / 2, 1);
    EXPECT_NEAR(BadgeScale(s, M), 1, 1e-4);
    // The badge is done but the panel is not, and a screen counts as opened only when its slowest
    // graphic ends: 0 in the first round, 1 in the second.
    EXPECT_EQ(JournalOf(s.Screen(M)).opened, round - 1) << "the slower graphic has not finished";
    s.Seconds(0.25f);
    // One frame more, since the summed steps may fall just short of half a second.
    s.Frames(1);
    EXPECT_FLOAT_EQ(PanelY(s, M), 0);
    EXPECT_EQ(JournalOf(s.Screen(M)).opened, round);
    EXPECT_TRUE(Interactable(s, M));
  }
}

TEST(ScreenAnimTest, HidingANeverShownScreenMakesItAndPlaysItsHide) {
  for (const char* screen : {"MovingGUI", "HiddenPopupGUI"}) {
    SCOPED_TRACE(screen);
    GuiStage s;
    s.gui->HideGUI(screen);
    BaseGUI* g = s.Screen(screen);
    ASSERT_NE(g, nullptr);
    // Also checked before any frame: the hide begins at 0 even though no show ever brought the
    // panel there.
    EXPECT_FLOAT_EQ(PanelY(s, screen), 0) << "the hide starts from the shown place";
    s.Seconds(0.25f);
    EXPECT_NEAR(PanelY(s, screen), kHiddenY / 2, 1);
    EXPECT_EQ(JournalOf(g).closed, 0);
    s.Seconds(0.25f);
    s.Frames(1);
    EXPECT_FLOAT_EQ(PanelY(s, screen), kHiddenY);
    EXPECT_EQ(JournalOf(g).closed, 1);
    EXPECT_EQ(JournalOf(g).opened, 0);
    // The object is switched off once the hide is over, and OnOpened was never called on the way.
    EXPECT_FALSE(g->gameObject()->ActiveSelf());
  }
}

TEST(ScreenAnimTest, WithoutAnimationsAScreenOpensAndClosesInTheCall) {
  struct Case {
    const char* screen;
    bool instantOpen;  // no graphic animations at all; otherwise only the hide is instant
  };
  for (const Case& c : {Case{"StillGUI", true}, Case{"QuickCloseGUI", false}}) {
    SCOPED_TRACE(c.screen);
    GuiStage s;
    s.gui->ShowGUI(c.screen);
    BaseGUI* g = s.Screen(c.screen);
    EXPECT_TRUE(g->gameObject()->ActiveSelf());
    // No time has passed, so a 1 here means that OnOpened ran inside ShowGUI.
    EXPECT_EQ(JournalOf(g).opened, c.instantOpen ? 1 : 0);
    // QuickCloseGUI still has a show animation, which must end before its instant hide is tested.
    if (!c.instantOpen) s.Seconds(1.0f);
    s.gui->HideGUI(c.screen);
    EXPECT_EQ(JournalOf(g).closed, 1);
    EXPECT_FALSE(g->gameObject()->ActiveSelf());
    // A second more shows that nothing is left running that would call a hook again.
    s.Seconds(1.0f);
    EXPECT_EQ(JournalOf(g).opened, 1);
    EXPECT_EQ(JournalOf(g).closed, 1);
  }
}

TEST(ScreenAnimTest, ALaterAnimationCancelsTheEarlierOnesFinish) {
  struct Case {
    const char* name;
    const char* screen;
    std::vector<bool> shows;  // true: ShowGUI, false: HideGUI; a quarter second between them
    int opened, closed;
    bool active;
    float panelY;  // NAN: left where the cancelled show stopped it
  };
  // Only the last call may finish. For {true, false, true} the first show and the hide are each
  // cut off after a quarter second, so the journal ends with one opening and no closing.
  const std::vector<Case> cases = {
      {"close while opening", "MovingGUI", {true, false}, 0, 1, false, kHiddenY},
      {"open while closing", "MovingGUI", {true, false, true}, 1, 0, true, 0},
      {"instant close while opening", "QuickCloseGUI", {true, false}, 0, 1, false, NAN},
      {"open again while opening", "MovingGUI", {true, true}, 1, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiStage s;
    for (bool show : c.shows) {
      if (show)
        s.gui->ShowGUI(c.screen);
      else
        s.gui->HideGUI(c.screen);
      // Half of the panel's half-second move, so each following call arrives while the previous
      // animation still runs.
      s.Seconds(0.25f);
    }
    s.Seconds(1.0f);
    BaseGUI* g = s.Screen(c.screen);
    EXPECT_EQ(JournalOf(g).opened, c.opened);
    EXPECT_EQ(JournalOf(g).closed, c.closed);
    EXPECT_EQ(g->gameObject()->ActiveSelf(), c.active);
    // NAN cannot be compared, so for that case the panel's place is left unchecked.
    if (!std::isnan(c.panelY)) {
      EXPECT_FLOAT_EQ(PanelY(s, c.screen), c.panelY);
    }
    // A show turns interaction off while it plays, so a cancelled one must not leave it off, even
    // on a screen that ends up closed.
    EXPECT_TRUE(Interactable(s, c.screen));
  }
}

}  // namespace
}  // namespace guitest
