// Drags inside nested scroll views reach the view that moves their way.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "foundation/ui/DragForwarding.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using KeloExtension::UI::NestedChildScrollRect;
using KeloExtension::UI::PropogateDrag;

// A 200 x 200 horizontal pager centred on the 400 x 300 screen (100..300 x 50..250); on it a
// vertical list filling the view.
class NestedScrolling : public engine::testing::UiFixture {
 protected:
  // Widget takes the two anchors, position and size, then the parent and pivot. The pages are 600
  // wide in a 200 wide view and the rows 600 tall in a 200 tall one, so each view has 400 units to
  // travel and the short drags below stay clear of the ends.
  NestedScrolling() : events(EventSystem::Of(world)) {
    // The pointer is driven by hand through ProcessPointer, so real input must not mix in.
    events.readInput = false;
    RectTransform* pagerView = Widget("Pager", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    pagerView->gameObject()->AddComponent<UIImage>();
    pager = pagerView->gameObject()->AddComponent<ScrollRect>();
    pagerContent = Widget("Pages", {0, 0}, {0, 1}, {0, 0}, {600, 0}, pagerView, {0, 0.5f});
    pager->content = pagerContent;
    pager->vertical = false;
    // With inertia on, content could glide on after the release, and the expected distances would
    // no longer equal the drag.
    pager->inertia = false;
    RectTransform* listView = Widget("List", {0, 0}, {0, 1}, {100, 0}, {200, 0}, pagerContent);
    listView->gameObject()->AddComponent<UIImage>();
    list = listView->gameObject()->AddComponent<ScrollRect>();
    listContent = Widget("Rows", {0, 1}, {1, 1}, {0, 0}, {0, 600}, listView, {0.5f, 1});
    list->content = listContent;
    list->horizontal = false;
    list->inertia = false;
    world.Frame(1.0f / 60);
  }
  // Presses at the centre of the screen, moves 12 units along the drag to get it started, then
  // covers the requested distance in two halves and releases. The expectations count only that
  // distance, not the 12 units. For {-80, 0} the pointer goes x = 200, 188, 148, 108, still inside
  // the pager's 100..300. A zero vector is not allowed, because normalize divides by its length.
  void Drag(Vector2 by) {
    const Vector2 from{200, 150};
    const Vector2 dir = glm::normalize(by);
    const Vector2 start = from + dir * 12.0f;
    events.ProcessPointer(0, from, true, false);
    events.ProcessPointer(0, start, false, false);
    events.ProcessPointer(0, start + by * 0.5f, false, false);
    events.ProcessPointer(0, start + by, false, true);
    world.Frame(1.0f / 60);
  }
  EventSystem& events;
  ScrollRect* pager = nullptr;
  ScrollRect* list = nullptr;
  RectTransform* pagerContent = nullptr;
  RectTransform* listContent = nullptr;
};

TEST_F(NestedScrolling, WithoutHelpTheInnerListTakesEveryDrag) {
  const Vector2 before = pagerContent->AnchoredPosition();
  Drag({-80, 0});
  EXPECT_EQ(pagerContent->AnchoredPosition(), before) << "the sideways swipe is lost in the list";
}

TEST_F(NestedScrolling, ASidewaysDragOnTheListMovesThePager) {
  auto* nested = list->gameObject()->AddComponent<NestedChildScrollRect>();
  const Vector2 pages = pagerContent->AnchoredPosition(), rows = listContent->AnchoredPosition();
  // Mostly sideways with a slight slant: the pager takes the 80, and the rows must not move even
  // by the 5.
  Drag({-80, 5});
  EXPECT_NEAR(pagerContent->AnchoredPosition().x, pages.x - 80, 1.0f);
  EXPECT_EQ(listContent->AnchoredPosition(), rows);
  EXPECT_FALSE(nested->IsHandingOn());
  EXPECT_TRUE(list->enabled()) << "the list is given back after the drag";
  Drag({5, 60});  // along the list: the list scrolls
  EXPECT_NEAR(listContent->AnchoredPosition().y, rows.y + 60, 1.0f);
  // The pager still stands where the first drag left it, so the 5 sideways units of the second
  // were not passed on.
  EXPECT_NEAR(pagerContent->AnchoredPosition().x, pages.x - 80, 1.0f);
}

TEST_F(NestedScrolling, ADraggingWidgetHandsEachDragToTheViewOfItsDirection) {
  // PropogateDrag goes on the list's own object, so the list is switched off to keep it from
  // scrolling by the same drags.
  list->SetEnabled(false);  // a row that takes drags itself, over both views
  auto* row = list->gameObject()->AddComponent<PropogateDrag>();
  row->horizontalScroll = pager;
  row->verticalScroll = list;
  const Vector2 pages = pagerContent->AnchoredPosition();
  Drag({-60, 0});
  EXPECT_NEAR(pagerContent->AnchoredPosition().x, pages.x - 60, 1.0f);
}

}  // namespace
