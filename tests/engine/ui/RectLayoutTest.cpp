/*
 * Checks how anchors, pivot, size delta and Transform state become screen rectangles, how screen
 * points map back into local ones, and how canvas scaling and the safe area change the result.
 * Each test starts from a fresh 400 x 300 screen with one canvas, adds widgets below its root and
 * compares their WorldRect within 1e-3. Screen y grows upwards from the bottom edge. Widget
 * setters show in WorldRect straight away, while the tests that change the screen or the scaler
 * run a layout pass before they read rectangles.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SafeArea.h"

using namespace engine;
using engine::testing::ExpectRect;

namespace {

class RectLayout : public engine::testing::UiFixture {};

TEST_F(RectLayout, RootCanvasCoversTheScreen) {
  canvases->Layout();
  ExpectRect(root->WorldRect(), {0, 0, 400, 300});
  EXPECT_EQ(root->Size(), Vector2(400, 300));
  world.screen.Resize(800, 600);
  // EnsureLayout, unlike the explicit Layout above, has to notice by itself that the screen size
  // changed.
  canvases->EnsureLayout();
  ExpectRect(root->WorldRect(), {0, 0, 800, 600});
}

TEST_F(RectLayout, AnchorsPivotAndSizeDeltaPlaceTheRect) {
  struct Case {
    const char* what;
    // On each axis the size is the parent's size times the anchor span, plus the size delta. The
    // pivot sits at the matching point between the anchors, plus the position. For "anchored span"
    // the x anchors lie at 100 and 300, so the width is 200 + 10 = 210, the pivot is at 200, and
    // the left edge is 200 - 105 = 95.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect screen;  // bottom-left origin
  };
  // Inside a 400 x 300 parent filling the screen.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125, 100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -10}, {100, 50}, {170, 115, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}, {10, 10, 100, 50}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {295, 245, 100, 50}},
      {"top-left, pivot centre", {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -40}, {100, 50}, {10, 235, 100, 50}},
      {"stretch both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 300}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 260}},
      {"stretch width, top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 240, 400, 60}},
      {"stretch height, left strip", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {80, 0}, {5, 0, 80, 300}},
      {"anchored span", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {95, 140, 210, 20}},
  };
  // The widgets pile up under one root, so the cases also rely on siblings not affecting each
  // other.
  for (const Case& c : cases) {
    RectTransform* r = Widget(c.what, c.anchorMin, c.anchorMax, c.position, c.size, nullptr, c.pivot);
    ExpectRect(r->WorldRect(), c.screen, c.what);
  }
}

TEST_F(RectLayout, NestedRectsFollowTheirParents) {
  RectTransform* panel = Widget("Panel", {0, 0}, {0, 0}, {50, 50}, {200, 100}, nullptr, {0, 0});
  // The panel's top-right corner is (250, 150). The child's own top-right pivot sits 10 inside it
  // at (240, 140), which puts its bottom-left at (200, 120).
  RectTransform* child = Widget("Child", {1, 1}, {1, 1}, {-10, -10}, {40, 20}, panel, {1, 1});
  RectTransform* fill = Widget("Fill", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, panel);
  ExpectRect(child->WorldRect(), {200, 120, 40, 20});
  ExpectRect(fill->WorldRect(), {60, 60, 180, 80});
  // Resizing the parent moves and stretches the children at once.
  panel->SetSizeDelta({300, 200});
  ExpectRect(child->WorldRect(), {300, 220, 40, 20});
  ExpectRect(fill->WorldRect(), {60, 60, 280, 180});
  // Scale and rotation come from the Transform.
  panel->transform()->SetLocalScale({2, 2, 1});
  // Scaling works about the panel's pivot at (50, 50). The child's corner is 250 and 170 away from
  // it, so doubling gives 50 + 500 = 550 and 50 + 340 = 390.
  ExpectRect(child->WorldRect(), {550, 390, 80, 40});
  panel->transform()->SetLocalScale({1, 1, 1});
  panel->transform()->SetLocalEulerAngles({0, 0, 90});
  // WorldRect is the upright box around the turned panel. A quarter turn about (50, 50) sends the
  // 300 width upwards and the 200 height to the left, so x runs from -150 to 50.
  ExpectRect(panel->WorldRect(), {-150, 50, 200, 300});
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
  // A tween on the local position must not be undone by the next layout pass.
  RectTransform* r = Widget("Moved", {0, 0}, {0, 0}, {100, 100}, {10, 10});
  // The write bypasses RectTransform, which must still report 100 + 30 and 100 - 20 as its
  // anchored position. Otherwise the layout pass below would put the old place back.
  r->transform()->SetLocalPosition(r->transform()->LocalPosition() + Vector3(30, -20, 0));
  EXPECT_EQ(r->AnchoredPosition(), Vector2(130, 80));
  canvases->Layout();
  ExpectRect(r->WorldRect(), {125, 75, 10, 10});
  // With a centre pivot on the corner, half of the widget lies off the screen; nothing clamps it.
  r->SetAnchoredPosition({0, 0});
  ExpectRect(r->WorldRect(), {-5, -5, 10, 10});
}

TEST_F(RectLayout, OffsetsAndSizeWithAnchors) {
  RectTransform* r = Widget("Stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Each offset is the distance of a rect corner from its anchor corner: the lower left goes to
  // (10, 20) and the upper right to (370, 260). Setting the second must leave the first as it was.
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  ExpectRect(r->WorldRect(), {10, 20, 360, 240});
  EXPECT_EQ(r->OffsetMin(), Vector2(10, 20));
  // The anchors still span the full 400, so a width of 100 needs a size delta of -300 on that
  // axis.
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(r->Size().x, 100, 1e-4f);
}

TEST_F(RectLayout, ScreenPointsToLocalPoints) {
  RectTransform* r = Widget("Target", {0, 0}, {0, 0}, {100, 100}, {80, 40}, nullptr, {0, 0});
  Vector2 local;
  // Local points are measured from the pivot, here the bottom-left corner at (100, 100).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {110, 120}, local));
  EXPECT_NEAR(local.x, 10, 1e-4f);
  EXPECT_NEAR(local.y, 20, 1e-4f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {179, 139}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {181, 120}));
  // Rotated a quarter turn about its pivot, it covers the space left of the pivot.
  r->transform()->SetLocalEulerAngles({0, 0, 90});
  // The rect now covers x 60 to 100 and y 100 to 180. The second point, (150, 110), was inside
  // before the turn, so it catches a test that ignores rotation.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {80, 150}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {150, 110}));
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {80, 150}, local));
  // The point is (-20, 50) from the pivot on the screen; undoing the quarter turn gives (50, 20).
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 20, 1e-3f);
  // A world point through a camera, or as canvas space without one.
  const auto camera = [](const Vector3& p) { return Vector3(p.x * 10 + 200, p.y * 10 + 150, p.z); };
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(camera, {1, 2, 5}), Vector2(210, 170));
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {1, 2, 5}), Vector2(1, 2));
  // The last argument is the screen height used to flip y. The widget spans y 280 to 300 from the
  // bottom, so its top-left y is 300 - 300 = 0.
  const Rect topLeft = RectTransformUtility::ScreenRectTopLeft(*Widget("TL", {0, 1}, {0, 1}, {0, 0}, {50, 20}, nullptr, {0, 1}), 300);
  ExpectRect(topLeft, {0, 0, 50, 20});
}

TEST_F(RectLayout, ScalerMatchesWidthOrHeight) {
  struct Case {
    Vector2 screen;
    // 0 follows the width and 1 the height. Between them the blend is geometric: halfway between 1
    // and 0.5625 is their root, 0.75, where a plain average would give 0.78125.
    float match;
    float scale;
  };
  // Authored at 1080 x 1920: a phone of half that size scales by half whatever the match; a
  // square screen of 1080 x 1080 blends the width ratio 1 and the height ratio 0.5625.
  const Case cases[] = {
      {{540, 960}, 0, 0.5f},   {{540, 960}, 0.5f, 0.5f},   {{540, 960}, 1, 0.5f},
      {{1080, 1080}, 0, 1.0f}, {{1080, 1080}, 0.5f, 0.75f}, {{1080, 1080}, 1, 0.5625f},
  };
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  for (const Case& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ScaleFor(c.screen, 160), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " " << c.match;
    world.screen.Resize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    // At 1080 x 1080 and scale 0.75 the root becomes 1440 x 1440 canvas units, which times 0.75 is
    // the screen again.
    canvases->Layout();
    // The canvas is the screen in canvas units, and still covers the screen.
    EXPECT_NEAR(root->Size().x, c.screen.x / c.scale, 1e-2f);
    EXPECT_NEAR(root->Size().y, c.screen.y / c.scale, 1e-2f);
    ExpectRect(root->WorldRect(), {0, 0, c.screen.x, c.screen.y});
  }
  // Expand takes the smaller of the two ratios and Shrink the larger. The match is still 1 from
  // the last case, so Shrink's result of 1 shows that the match no longer counts.
  scaler->screenMatchMode = ScreenMatchMode::Expand;
  EXPECT_NEAR(scaler->ScaleFor({1080, 1080}, 160), 0.5625f, 1e-5f);
  scaler->screenMatchMode = ScreenMatchMode::Shrink;
  EXPECT_NEAR(scaler->ScaleFor({1080, 1080}, 160), 1.0f, 1e-5f);
  // A widget authored in reference units keeps its share of the screen.
  world.screen.Resize(540, 960);
  // Both ratios are 0.5 on this screen, so the Shrink mode left on above makes no difference. The
  // bar becomes 270 x 50, and its lower edge is at 960 - 50 = 910.
  RectTransform* bar = Widget("Bar", {0, 1}, {0, 1}, {0, 0}, {540, 100}, nullptr, {0, 1});
  canvases->Layout();
  ExpectRect(bar->WorldRect(), {0, 910, 270, 50});
}

TEST_F(RectLayout, SafeAreaKeepsWidgetsClearOfTheNotch) {
  world.screen.Resize(400, 800);
  world.screen.safeArea = {0, 40, 400, 700};  // 40 px at the bottom, 60 at the top are unsafe
  RectTransform* panel = Widget("Safe", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel->gameObject()->AddComponent<SafeArea>();
  canvases->Layout();
  ExpectRect(panel->WorldRect(), {0, 40, 400, 700});
  Vector2 lo, hi;
  ASSERT_TRUE(SafeArea::Anchors(world.screen, lo, hi));
  // Anchors are fractions of the screen: the safe area's top is 40 + 700 = 740 out of 800, or
  // 0.925.
  EXPECT_NEAR(hi.y, 740.0f / 800.0f, 1e-6f);
}

}  // namespace
