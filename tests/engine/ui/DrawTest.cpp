/*
 * Checks what the canvases hand to the renderer: a flat list of vertices, four to a quad, and
 * commands that carry the texture and clipping for them. Tests build widgets on a 400 x 300
 * screen, collect a list and compare counts, corners, colours and clip rectangles. Widgets are
 * placed with y up from the bottom, while the list has y down from the top, so expected positions
 * are flipped by the height of 300. Vertices come in drawing order, which lets a test pick out a
 * widget by its index.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Drawing : public engine::testing::UiFixture {
 protected:
  // Every call fills a new list, so a test can change a widget and draw again without older quads
  // adding to the counts.
  DrawList2D Draw() {
    DrawList2D list;
    canvases->Draw(list, world.screen.width, world.screen.height);
    return list;
  }
};

TEST_F(Drawing, QuadsComeInScreenPixelsFromTheTopLeft) {
  UIImage* img = Panel("Bar", {0, 0}, {100, 50});
  img->rectTransform()->SetAnchors({0, 0}, {0, 0});
  img->rectTransform()->SetPivot({0, 0});
  img->rectTransform()->SetAnchoredPosition({10, 20});
  img->SetColor({1, 0, 0, 1});
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // Top-left, top-right, bottom-right, bottom-left; the bar sits 20 px above the bottom of 300.
  EXPECT_EQ(list.vertices[0].position, Vector2(10, 230));
  // The bar spans 20 to 70 px above the bottom; from the top that is 300 - 70 = 230 down to 300 -
  // 20 = 280.
  EXPECT_EQ(list.vertices[2].position, Vector2(110, 280));
  EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 1));
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_FALSE(list.commands[0].texture);
}

TEST_F(Drawing, GroupsFadeMasksClipAndHiddenThingsDrawNothing) {
  RectTransform* group = Widget("Group", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* g = group->gameObject()->AddComponent<CanvasGroup>();
  g->alpha = 0.5f;
  UIImage* faded = Panel("Faded", {0, 0}, {10, 10}, group);
  faded->SetAlpha(0.5f);
  RectTransform* view = Widget("View", {0, 0}, {0, 0}, {0, 0}, {50, 40}, nullptr, {0, 0});
  view->gameObject()->AddComponent<RectMask>();
  Panel("Clipped", {0, 0}, {100, 100}, view);
  Panel("Hidden", {0, 0}, {10, 10})->gameObject()->SetActive(false);
  Panel("Off", {0, 0}, {10, 10})->SetEnabled(false);
  Panel("Clear", {0, 0}, {10, 10})->SetAlpha(0);
  const DrawList2D list = Draw();
  // Only Faded and Clipped give a quad. An inactive object, a disabled graphic and one with zero
  // alpha add no vertices at all.
  ASSERT_EQ(list.vertices.size(), 8u);
  // The group's alpha multiplies the widget's own: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.25f);
  // The two quads differ in clipping, so they cannot share a command.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].clip);
  ASSERT_TRUE(list.commands[1].clip);
  // The view is 40 high and sits on the bottom edge, so its top is at 300 - 40 = 260.
  engine::testing::ExpectRect(list.commands[1].clipRect, {0, 260, 50, 40});
  // Switching the group off lets its widgets draw at their own alpha.
  g->SetEnabled(false);
  EXPECT_FLOAT_EQ(Draw().vertices[0].color.a, 0.5f);
  // A viewport's Mask clips like a RectMask and may hide its own graphic.
  UIImage* viewport = Panel("Viewport", {0, 0}, {20, 20});
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Panel("Inside", {0, 0}, {100, 100}, viewport->rectTransform());
  const DrawList2D withMask = Draw();
  // The eight vertices from before plus four for Inside; the viewport's own graphic is hidden but
  // still defines the clip.
  ASSERT_EQ(withMask.vertices.size(), 12u);
  ASSERT_TRUE(withMask.commands.back().clip);
  engine::testing::ExpectRect(withMask.commands.back().clipRect, {190, 140, 20, 20});
}

// The renderer gets at the UI through the world's overlay registry, so this test collects through
// that source instead of calling the canvases directly.
TEST_F(Drawing, TheRendererFindsTheCanvasesAmongItsOverlays) {
  OverlayRegistry& overlays = OverlaysOf(world);
  ASSERT_EQ(overlays.Sources().size(), 1u);
  Panel("Dot", {0, 0}, {2, 2});
  DrawList2D list;
  overlays.Sources()[0]->CollectOverlay(list, 400, 300);
  EXPECT_EQ(list.vertices.size(), 4u);
  canvas->SetEnabled(false);  // nothing left to draw: it steps out
  EXPECT_TRUE(overlays.Sources().empty());
}

// The top canvas gets its panel first, yet that panel must come last in the list: sortingOrder
// decides, not the order of creation.
TEST_F(Drawing, LaterCanvasesDrawOnTop) {
  GameObject* top = world.CreateGameObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 10;
  Panel("OnTop", {0, 0}, {10, 10}, top->GetComponent<RectTransform>())->SetColor({0, 0, 1, 1});
  Panel("Below", {0, 0}, {10, 10})->SetColor({0, 1, 0, 1});
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(list.vertices[4].color, Color(0, 0, 1, 1));
}

TEST_F(Drawing, LabelsDrawGlyphsFromTheFontAtlas) {
  RectTransform* r = Widget("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
  auto* label = r->gameObject()->AddComponent<Text>();
  label->SetText("Coins <color=#ffcc00>120</color>");
  label->SetFontSize(20);
  label->SetColor({1, 1, 1, 0.5f});
  const DrawList2D list = Draw();
  // Five letters and three digits make eight glyph quads; the tags are not drawn either.
  ASSERT_EQ(list.vertices.size(), 8u * 4);  // the space draws nothing
  ASSERT_FALSE(list.commands.empty());
  EXPECT_TRUE(list.commands[0].alphaOnlyTexture);
  EXPECT_TRUE(list.commands[0].texture);
  EXPECT_EQ(list.vertices[0].color, Color(1, 1, 1, 0.5f));
  // The tag sets only red, green and blue, so the last digit keeps the label's alpha of 0.5.
  EXPECT_EQ(list.vertices.back().color, Color::FromHex(0xffcc00, 0.5f));
  // Glyphs stay inside the label's box (100..300 x 130..170 from the top).
  for (const Vertex2D& v : list.vertices) {
    EXPECT_GE(v.position.x, 100);
    EXPECT_LE(v.position.x, 300);
    EXPECT_GE(v.position.y, 130);
    EXPECT_LE(v.position.y, 170);
  }
}

TEST_F(Drawing, AMissingFontIsReportedOnceAndShowsBoxes) {
  // Capturing starts before the labels exist, so a report counts whether it comes while they are
  // set up or while they are drawn.
  LogCapture log;
  for (const char* name : {"A", "B"}) {
    auto* t = Widget(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    t->SetFontPath("Fonts/Missing");
    t->SetText("abc");
  }
  const DrawList2D list = Draw();
  EXPECT_EQ(list.vertices.size(), 2u * 3 * 4);  // three boxes per label: the game goes on
  // Both labels ask for the same missing path, and together they may cause one message, not one
  // each.
  EXPECT_EQ(log.Count("Missing"), 1u);
  EXPECT_TRUE(world.FindObjectOfType<Text>()->ResolvedFont()->IsPlaceholder());
}

TEST_F(Drawing, ScreenTemplatesCopyWithTheirFields) {
  // A screen kept as a template, then shown: the copy keeps its placement and its widgets' fields.
  GameObject* tmpl = world.CreateGameObject("Popup", world.TemplateRoot());
  auto* r = tmpl->AddComponent<RectTransform>();
  r->SetAnchors({1, 0}, {1, 0});
  r->SetPivot({1, 0});
  r->SetSizeDelta({80, 60});
  r->SetAnchoredPosition({-10, 10});
  auto* img = tmpl->AddComponent<UIImage>();
  img->SetType(ImageType::Filled);
  img->SetFillAmount(0.25f);
  img->SetColor({0, 1, 0, 1});
  tmpl->AddComponent<Button>()->SetInteractable(false);
  GameObject* copy = world.Instantiate(*tmpl, root->transform());
  auto* cr = copy->GetComponent<RectTransform>();
  // Anchor and pivot are the lower-right corner, so the right edge is at 400 - 10 = 390 and the
  // left at 390 - 80 = 310.
  engine::testing::ExpectRect(cr->WorldRect(), {310, 10, 80, 60});
  EXPECT_EQ(copy->GetComponent<UIImage>()->fillAmount(), 0.25f);
  EXPECT_EQ(copy->GetComponent<UIImage>()->color(), Color(0, 1, 0, 1));
  EXPECT_FALSE(copy->GetComponent<Button>()->interactable());
  EXPECT_EQ(Draw().vertices.size(), 4u);  // the template itself is never drawn
}

}  // namespace
