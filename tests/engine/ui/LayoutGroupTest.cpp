/*
 * Builds small widget trees under layout groups, runs a layout and compares the resulting
 * rectangles with sums worked out by hand. Some tests call the layout directly to look at the
 * arithmetic; others run whole frames and watch the pass counter, to show that layout is redone
 * when something relevant changed and skipped otherwise. Groups sit with their pivot at the
 * screen's lower-left corner, so a child's world rectangle is also its place inside the group. As
 * y points up, the first child of a column has the highest y.
 */
#include "UiFixture.h"

#include "engine/text/Font.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::ExpectRect;

namespace {

class LayoutGroups : public engine::testing::UiFixture {
 protected:
  // A group's rectangle at the screen's lower-left corner.
  RectTransform* Group(const char* name, Vector2 size) { return Widget(name, {0, 0}, {0, 0}, {0, 0}, size, nullptr, {0, 0}); }
  // The size matters only along an axis the group does not control or when the child is ignored;
  // otherwise the group overwrites it. Names count up from the children already there.
  RectTransform* Child(RectTransform* parent, Vector2 size = {10, 10}) {
    return Widget(("Item" + std::to_string(parent->transform()->ChildCount())).c_str(), {0.5f, 0.5f}, {0.5f, 0.5f},
                  {0, 0}, size, parent);
  }
  LayoutElement* Element(RectTransform* r) { return r->gameObject()->AddComponent<LayoutElement>(); }
  std::shared_ptr<Font> boxes = Font::Placeholder("boxes");  // glyphs 0.6 em wide, lines 1 em high
};

// Of the 300 height, 40 is padding and 10 is two gaps, which leaves 250; a and b take 80 and c
// gets the other 170. The width is 200 - 20 = 180 for each child that takes part.
TEST_F(LayoutGroups, VerticalGroupStacksSizesAndSharesTheRest) {
  RectTransform* g = Group("Column", {200, 300});
  auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 20, 20};
  v->spacing = 5;
  // Switched off so that spare height goes only to the child that asks for it through
  // flexibleHeight.
  v->childForceExpandHeight = false;
  RectTransform* a = Child(g);
  RectTransform* b = Child(g);
  RectTransform* c = Child(g);
  Element(a)->preferredHeight = 50;
  Element(b)->preferredHeight = 30;
  Element(c)->flexibleHeight = 1;  // takes what is left
  // An ignored child keeps its own size and also adds no gap, or c would come out 5 shorter.
  RectTransform* ignored = Child(g, {7, 7});
  Element(ignored)->ignoreLayout = true;
  canvases->Layout();
  ExpectRect(a->WorldRect(), {10, 230, 180, 50}, "a");
  ExpectRect(b->WorldRect(), {10, 195, 180, 30}, "b");
  ExpectRect(c->WorldRect(), {10, 20, 180, 170}, "c");
  EXPECT_EQ(ignored->Size(), Vector2(7, 7));
  // Leaving a child out closes the gap on the next pass.
  b->gameObject()->SetActive(false);
  // With b gone there is one gap less as well: 260 - 5 - 50 leaves 205 for c.
  canvases->Layout();
  ExpectRect(c->WorldRect(), {10, 20, 180, 205}, "c without b");
}

// Two children of 40 stand from the top of a 300 column, so b's top edge is at 260. A spacing of
// 10 lowers it to 250, and 20 more height on a lowers it to 230.
TEST_F(LayoutGroups, FramesLayOutOnlyWhenSomethingChanged) {
  RectTransform* g = Group("Column", {200, 300});
  auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandHeight = false;
  RectTransform* a = Child(g, {10, 40});
  RectTransform* b = Child(g, {10, 40});
  v->childControlHeight = false;
  world.Frame(1.0f / 60);
  const size_t passes = canvases->LayoutPasses();
  EXPECT_NEAR(b->WorldRect().yMax(), 260, 1e-4f);
  world.Frame(1.0f / 60);
  world.Frame(1.0f / 60);
  EXPECT_EQ(canvases->LayoutPasses(), passes);  // idle frames cost no pass
  // A plain field of a group, a widget's size and a moved widget: each is seen on the next frame.
  v->spacing = 10;
  world.Frame(1.0f / 60);
  EXPECT_NEAR(b->WorldRect().yMax(), 250, 1e-4f);
  a->SetSizeDelta({10, 60});
  world.Frame(1.0f / 60);
  EXPECT_NEAR(b->WorldRect().yMax(), 230, 1e-4f);
  // Moving a child through its transform costs no pass, so an animated widget does not trigger
  // layout frame after frame. A new screen size costs exactly one.
  const size_t before = canvases->LayoutPasses();
  a->transform()->SetLocalPosition(a->transform()->LocalPosition() + Vector3(5, 0, 0));  // a tween's move
  world.Frame(1.0f / 60);
  EXPECT_EQ(canvases->LayoutPasses(), before);
  world.screen.Resize(800, 600);
  world.Frame(1.0f / 60);
  EXPECT_EQ(canvases->LayoutPasses(), before + 1);
}

// Change tracking has to be kept per world. If it were shared, the edits in the other world would
// raise this world's pass count too.
TEST_F(LayoutGroups, AnotherWorldsChangesLeaveThisLayoutAlone) {
  RectTransform* g = Group("Column", {200, 300});
  g->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
  RectTransform* a = Child(g, {10, 40});
  // A tool's scratch world beside this one, with a canvas of its own.
  World other;
  other.screen.Resize(400, 300);
  GameObject* otherCanvas = other.CreateGameObject("Canvas");
  otherCanvas->AddComponent<Canvas>();
  GameObject* w = other.CreateGameObject("Widget", otherCanvas->transform());
  auto* r = w->AddComponent<RectTransform>();
  CanvasSystem* otherCanvases = other.GetService<CanvasSystem>();
  ASSERT_NE(otherCanvases, canvases);
  // Both worlds run one frame first, so that the passes for their initial setup are not counted
  // below.
  world.Frame(1.0f / 60);
  other.Frame(1.0f / 60);
  const size_t passes = canvases->LayoutPasses();
  const size_t otherPasses = otherCanvases->LayoutPasses();
  for (int i = 0; i < 3; ++i) {
    // The width grows by 1 each round, so each round holds a real change. Together with a widget
    // created and destroyed before the frame, it still costs the other world a single pass.
    r->SetSizeDelta({20.0f + i, 20});
    GameObject* gone = other.CreateGameObject("Gone", otherCanvas->transform());
    gone->AddComponent<RectTransform>();
    other.DestroyImmediate(gone);
    other.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
  }
  EXPECT_EQ(canvases->LayoutPasses(), passes);  // nothing here changed
  EXPECT_EQ(otherCanvases->LayoutPasses(), otherPasses + 3);
  // And this world's own change is still seen.
  a->SetSizeDelta({10, 60});
  world.Frame(1.0f / 60);
  EXPECT_EQ(canvases->LayoutPasses(), passes + 1);
  EXPECT_EQ(otherCanvases->LayoutPasses(), otherPasses + 3);
}

// The children need 40 + 10 + 60 = 110 of the 300, so centring leaves 95 on the left and b starts
// at 95 + 40 + 10 = 145. Vertically each is centred by itself: (100 - 20) / 2 = 40 and (100 - 30)
// / 2 = 35.
TEST_F(LayoutGroups, HorizontalGroupAlignsChildrenItDoesNotSize) {
  RectTransform* g = Group("Row", {300, 100});
  auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childControlWidth = h->childControlHeight = false;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = Child(g, {40, 20});
  RectTransform* b = Child(g, {60, 30});
  canvases->Layout();
  ExpectRect(a->WorldRect(), {95, 40, 40, 20}, "a");
  ExpectRect(b->WorldRect(), {145, 35, 60, 30}, "b");
  h->reverseArrangement = true;
  canvases->Layout();
  ExpectRect(b->WorldRect(), {95, 35, 60, 30}, "b first");
  // A fitter shrinks the row to what it needs.
  auto* fit = g->gameObject()->AddComponent<ContentSizeFitter>();
  // The group's pivot is at its left edge, so the row shrinks from the right to 110 and its first
  // child, now b, starts at 0.
  fit->horizontalFit = FitMode::PreferredSize;
  canvases->Layout();
  EXPECT_NEAR(g->Size().x, 110, 1e-4f);
  ExpectRect(b->WorldRect(), {0, 35, 60, 30}, "b in the fitted row");
}

// A column step is 50 + 10 and a row step 40 + 5. Child 4 is in the second column and second row:
// x = 5 + 60 = 65 and y = 200 - 5 - 40 - 45 = 110.
TEST_F(LayoutGroups, GridFillsCellsFromItsCorner) {
  // The start corner changes the order of the cells but not where the block lies: from the upper
  // right, child 0 takes the third column at 5 + 120 = 125, not the group's right edge. With a
  // vertical axis, seven items in three columns run three to a column.
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int child;
    Rect rect;
  };
  // Three fixed columns of 50 x 40 cells, spacing 10 x 5, padding 5 left and top, in 300 x 200.
  const Case cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 0, {5, 155, 50, 40}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 4, {65, 110, 50, 40}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 6, {5, 65, 50, 40}},
      {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, 0, {125, 155, 50, 40}},
      {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, 0, {5, 65, 50, 40}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 4, {65, 110, 50, 40}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 1, {5, 110, 50, 40}},
  };
  for (const Case& c : cases) {
    RectTransform* g = Group("Grid", {300, 200});
    auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
    grid->padding = {5, 0, 5, 0};
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 7; ++i) items.push_back(Child(g));
    canvases->Layout();
    ExpectRect(items[static_cast<size_t>(c.child)]->WorldRect(), c.rect,
               "corner " + std::to_string(static_cast<int>(c.corner)) + " child " + std::to_string(c.child));
    // The grid is removed at once, so that the next case starts without its predecessor's widgets.
    world.DestroyImmediate(g->gameObject());
  }
}

// No column count is set, so it follows from the width: (300 + 10) / (50 + 10) is a little over 5.
// The starting height of 10 plays no part in the result.
TEST_F(LayoutGroups, GridReportsItsHeightToAFitter) {
  RectTransform* g = Group("Grid", {300, 10});
  auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {50, 40};
  grid->spacing = {10, 5};
  grid->padding = {0, 0, 5, 5};
  g->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 7; ++i) Child(g);
  canvases->Layout();
  // Five columns fit across 300, so seven items take two rows.
  EXPECT_NEAR(g->Size().y, 5 + 40 + 5 + 40 + 5, 1e-4f);
}

// Widths have to be settled before heights, because the text's height depends on where it wraps.
// Two lines of 10 make 20, so the next item's top is at 280.
TEST_F(LayoutGroups, WrappedTextTakesItsHeightAtTheWidthItWasGiven) {
  RectTransform* g = Group("Column", {40, 300});
  auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {5, 5, 0, 0};
  v->childForceExpandHeight = false;
  auto* label = Child(g)->gameObject()->AddComponent<Text>();
  label->SetFont(boxes);
  label->SetFontSize(10);
  // Six letters of 6 and a space of 3 make the 39.
  label->SetText("aaa bbb");  // 39 wide: two lines in the 30 the group leaves
  RectTransform* next = Child(g);
  Element(next)->preferredHeight = 10;
  canvases->Layout();
  EXPECT_NEAR(label->rectTransform()->Size().x, 30, 1e-4f);
  EXPECT_NEAR(label->rectTransform()->Size().y, 20, 1e-4f);
  ExpectRect(next->WorldRect(), {5, 270, 30, 10});
  // The preferred width is still that of the unwrapped line, so being squeezed to 30 does not feed
  // back into the next pass.
  EXPECT_NEAR(label->preferredWidth(), 39, 1e-4f);
}

}  // namespace
