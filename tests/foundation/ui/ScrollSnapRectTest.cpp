// The paged scroll view: where a release lands, the ease onto a page and what shows the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ScrollSnapRect.h"

namespace {

using namespace engine;
using KeloExtension::UI::ScrollSnapRect;

// A 300 wide view over 900 wide content holding three pages. The content can travel 600, so pages
// 0, 1 and 2 rest at normalized positions 0, 0.5 and 1, the numbers the tests rely on.
struct PagedView {
  World world{2};
  ScrollRect* scroll = nullptr;
  ScrollSnapRect* snap = nullptr;
  Text* label = nullptr;
  Button* next = nullptr;
  std::vector<int> changes;
  Subscription sub;

  explicit PagedView(int startingPage) {
    // The starting page, label and button are assigned before EndConstruction, so that the snap
    // component finds them in place when it starts up.
    world.BeginConstruction();
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* view = world.CreateGameObject("Pages", canvas->transform());
    auto* viewRect = view->AddComponent<RectTransform>();
    viewRect->SetSizeDelta({300, 200});
    GameObject* content = world.CreateGameObject("Content", view->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetSizeDelta({900, 200});
    for (int i = 0; i < 3; ++i) world.CreateGameObject("Page " + std::to_string(i + 1), content->transform())->AddComponent<RectTransform>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->vertical = false;
    snap = view->AddComponent<ScrollSnapRect>();
    snap->startingPage = startingPage;
    GameObject* text = world.CreateGameObject("Page Label", canvas->transform());
    text->AddComponent<RectTransform>();
    label = text->AddComponent<Text>();
    snap->pageText = label;
    GameObject* button = world.CreateGameObject("Next", canvas->transform());
    button->AddComponent<RectTransform>();
    next = button->AddComponent<Button>();
    snap->nextButton = next;
    world.EndConstruction();
    // The listener captures this, so a PagedView must stay where it was built and not be copied or
    // moved.
    sub = snap->onPageChange.Listen([this](int p) { changes.push_back(p); });
    world.Frame(1.0f / 60);
  }
  // Runs whole frames only and drops a fraction: 0.1 s is 6 frames, 2 s is 120.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.Frame(1.0f / 60);
  }
};

TEST(ScrollSnapRectTest, StartsOnItsStartingPage) {
  PagedView v(1);
  EXPECT_EQ(v.snap->CurrentPage(), 1);
  EXPECT_NEAR(v.scroll->HorizontalNormalizedPosition(), 0.5f, 1e-3f);
  // Pages count from 0 in code and from 1 on the label.
  EXPECT_EQ(v.label->text(), "2/3");
}

TEST(ScrollSnapRectTest, AReleaseLandsOnTheNearestPageOrOneOnForAQuickSwipe) {
  PagedView v(1);
  struct Case {
    const char* what;
    float normalized, swipe, seconds;
    int page;
  };
  // All cases start from page 1. A slow release goes to the nearest page: 0.4 is closest to 0.5,
  // so page 1, while 0.8 is past the 0.75 midpoint, so page 2. A swipe that is both quick and long
  // goes one page on from the current one, whatever is nearest: negative to the next, positive to
  // the previous. If it is too short (50) or too slow (0.5 s), the nearest page wins again.
  for (Case c : {Case{"slow, nearest", 0.4f, -20, 1.0f, 1}, Case{"slow past half-way", 0.8f, -200, 1.0f, 2},
                 Case{"quick swipe left", 0.45f, -150, 0.1f, 2}, Case{"quick swipe right", 0.55f, 150, 0.1f, 0},
                 Case{"quick but short", 0.45f, -50, 0.1f, 1}, Case{"long but slow", 0.45f, -150, 0.5f, 1}})
    EXPECT_EQ(v.snap->PageForRelease(c.normalized, c.swipe, c.seconds), c.page) << c.what;
  // From page 2 a quick swipe to the left would ask for page 3, so the result has to be held at
  // the last index.
  v.snap->LerpToPage(2);
  EXPECT_EQ(v.snap->PageForRelease(1.0f, -300, 0.1f), 2) << "no page beyond the last";
}

TEST(ScrollSnapRectTest, EasesOntoThePageAndSettlesThere) {
  PagedView v(0);
  v.next->Press();
  // The change is reported at the press itself, before any frame has moved the content.
  EXPECT_EQ(v.changes, std::vector<int>{1});
  EXPECT_TRUE(v.snap->IsLerping());
  v.Seconds(0.1f);
  // Six frames into the ease from 0 to 0.5, the content must have left the start clearly without
  // having arrived.
  const float part = v.scroll->HorizontalNormalizedPosition();
  EXPECT_GT(part, 0.1f);
  EXPECT_LT(part, 0.5f) << "eases in, not at once";
  v.Seconds(2);
  EXPECT_FALSE(v.snap->IsLerping());
  // The tight tolerance checks that the ease ends on the page itself and does not stop just short
  // of it.
  EXPECT_NEAR(v.scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
  v.next->Press();
  v.Seconds(2);
  EXPECT_EQ(v.changes, (std::vector<int>{1, 2}));
  EXPECT_EQ(v.label->text(), "3/3");
  EXPECT_FALSE(v.next->interactable()) << "nothing after the last page";
}

}  // namespace
