#include "UiFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class Scrolling : public engine::testing::UiFixture {
 protected:
  Scrolling() : events(EventSystem::Of(world)) {
    events.readInput = false;
    // A 100 x 100 view centred on the screen (150..250 x 100..200) over a 300 high column.
    view = Widget("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    view->gameObject()->AddComponent<UIImage>();
    view->gameObject()->AddComponent<RectMask>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = Widget("Content", {0, 1}, {1, 1}, {0, 0}, {0, 300}, view, {0.5f, 1});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
  }
  // The drag starts once the pointer has moved 10 pixels; the content follows from there.
  void Drag(Vector2 from, float dy) {
    const float dir = dy < 0 ? -1.0f : 1.0f;
    const Vector2 start = from + Vector2(0, 10 * dir);
    events.ProcessPointer(0, from, true, false);
    events.ProcessPointer(0, start, false, false);
    events.ProcessPointer(0, start + Vector2(0, dy * 0.5f), false, false);
    events.ProcessPointer(0, start + Vector2(0, dy), false, true);
  }
  EventSystem& events;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(Scrolling, ClampedContentStopsAtItsEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // showing the top
  struct Step {
    float dy;
    float normalized;
    float top;  // the content's top edge on the screen
  };
  const Step steps[] = {
      {50, 0.75f, 250},   // dragging up shows more of the column
      {300, 0.0f, 400},   // stops with its bottom at the view's bottom
      {-20, 0.1f, 380},
      {-500, 1.0f, 200},  // and with its top at the view's top
  };
  for (const Step& s : steps) {
    Drag({200, 150}, s.dy);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), s.normalized, 1e-4f) << s.dy;
    EXPECT_NEAR(content->WorldRect().yMax(), s.top, 1e-3f) << s.dy;
  }
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->WorldRect().yMax(), 300, 1e-3f);
  EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
}

TEST_F(Scrolling, ElasticContentSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Vector2 seen{-1, -1};
  auto sub = scroll->onValueChanged.Listen([&](Vector2 v) { seen = v; });
  events.ProcessPointer(0, {200, 150}, true, false);
  events.ProcessPointer(0, {200, 140}, false, false);  // the drag starts here
  events.ProcessPointer(0, {200, 100}, false, false);  // and pulls the top down by 40
  const float pulled = 200 - content->WorldRect().yMax();
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 40);  // less than the pointer moved: it resists
  events.ProcessPointer(0, {200, 100}, false, true);
  for (int f = 0; f < 120; ++f) world.Frame(1.0f / 60);
  EXPECT_NEAR(content->WorldRect().yMax(), 200, 0.5f);
  EXPECT_NEAR(seen.y, 1, 0.01f);
}

TEST_F(Scrolling, ItemsOutsideTheViewAreNotHit) {
  RectTransform* item = Widget("Item", {0, 1}, {1, 1}, {0, -250}, {0, 40}, content, {0.5f, 1});
  item->gameObject()->AddComponent<UIImage>();
  EXPECT_NE(events.IsPointOverUI({200, 120}), false);  // the view itself
  EXPECT_EQ(canvases->Raycast({200, 60}), nullptr);    // below the view: clipped
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(canvases->Raycast({200, 120}), item->gameObject());
}

}  // namespace
