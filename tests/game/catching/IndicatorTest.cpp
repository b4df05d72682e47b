// The widgets that hang over world objects: a tank's count, the catch progress bar, the action
// bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/RichText.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/common/PoolObjects.h"
#include "game/screens/ActionBubbleFUIR.h"
#include "game/screens/ProgressUIR.h"
#include "game/screens/TankCountFUIR.h"

namespace {

using namespace engine;

// Builds each widget in code, with no template, and checks how it behaves over time. Every test
// makes its own Stage, which owns the world, the log and a canvas, then asks it for a widget or
// assembles one and steps frames between calls. Callbacks are counted through captured locals, so
// a completion or tap that is missing, late or repeated shows up as a wrong number.
constexpr float kFrame = 1.0f / 60.0f;

struct Stage {
  World world{11};
  LogCapture log;
  GameObject* canvas = nullptr;

  Stage() {
    world.MakeCurrent();
    TweenSystem::Of(world);
    CanvasSystem::Of(world);
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest whole frame, so float error cannot drop one: 0.3 s is 18 frames, and
  // 0.22 s, which is 13.2, runs 13.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  GameObject* Widget(const char* name, Transform* parent = nullptr) {
    GameObject* g = world.CreateGameObject(name, parent ? parent : canvas->transform());
    RectTransform::Ensure(*g);
    return g;
  }

  TankCountFUIR* TankCount() {
    // The label is assigned before construction ends, so the widget is complete by then. Progress
    // below works the same way.
    world.BeginConstruction();
    GameObject* g = Widget("TankCount");
    auto* count = g->AddComponent<TankCountFUIR>();
    count->quantityText = Widget("Quantity", g->transform())->AddComponent<Text>();
    world.EndConstruction();
    return count;
  }
  ProgressUIR* Progress(bool inverse) {
    world.BeginConstruction();
    GameObject* g = Widget("CatchProgress");
    auto* bar = g->AddComponent<ProgressUIR>();
    auto* fill = Widget("Fill", g->transform())->AddComponent<UIImage>();
    fill->SetType(ImageType::Filled);
    bar->progressImage = fill;
    bar->inverse = inverse;
    world.EndConstruction();
    return bar;
  }
};

// The colour turns when the quantity reaches the total, not when it passes it: 9 of 10 stays
// white, 10 and 12 of 10 warn.
TEST(TankCountTest, OnlyTheTotalTurnsToTheWarningColourOnceTheTankIsFull) {
  struct Case {
    int quantity, total;
    const char* text;
    bool warning;
  };
  const Case cases[] = {
      {9, 10, "9/<color=#FFFFFF>10</color>", false},
      {10, 10, "10/<color=#FF8000FF>10</color>", true},
      {12, 10, "12/<color=#FF8000FF>10</color>", true},
      {0, 6, "0/<color=#FFFFFF>6</color>", false},
  };
  Stage s;
  TankCountFUIR* count = s.TankCount();
  // Written as FF8000FF: 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
  count->warningColor = {1, 0.5f, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    count->UpdateQuantity(c.quantity, c.total);
    EXPECT_EQ(count->quantityText->text(), c.text);
    // As the label draws it: the quantity in the label's own colour, the total coloured.
    const std::vector<TextSpan> spans = ParseRichText(count->quantityText->text());
    // The quantity and the slash lie outside the tag and form the first span; the total alone is
    // the second.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_FALSE(spans[0].hasColor);
    ASSERT_TRUE(spans[1].hasColor);
    const Color expected = c.warning ? count->warningColor : Color{1, 1, 1, 1};
    // The text holds eight bits per channel, so 0.5 comes back as 128/255, about 0.502. One step
    // of 1/255 allows for that rounding.
    EXPECT_LT(glm::distance(Vector4(spans[1].color.r, spans[1].color.g, spans[1].color.b, spans[1].color.a),
                            Vector4(expected.r, expected.g, expected.b, expected.a)),
              1.0f / 255);
    EXPECT_EQ(spans[1].text, std::to_string(c.total));
  }
}

TEST(TankCountTest, TheWarningShakeIsNotRestartedWhileItPlays) {
  Stage s;
  TankCountFUIR* count = s.TankCount();
  s.Frames(1);
  Transform* text = count->quantityText->transform();
  const Vector3 rest = text->LocalPosition();
  count->PlayWarningEffect();
  EXPECT_TRUE(count->IsPlayingWarning());
  float moved = 0;
  // Keeps the largest offset seen, because any single frame could catch the shake as it passes
  // near its rest position.
  for (int i = 0; i < 18; ++i) {  // 0.3 s
    s.Frames(1);
    moved = std::max(moved, glm::distance(text->LocalPosition(), rest));
  }
  EXPECT_GT(moved, 1.0f);
  count->PlayWarningEffect();  // ignored: the shake still ends 0.5 s after the first call
  // 18 + 13 frames are about 0.52 s after the first call, just past the end of the shake. Had the
  // second call restarted it, it would run until 0.8 s.
  s.Seconds(0.22f);
  EXPECT_FALSE(count->IsPlayingWarning());
  EXPECT_LT(glm::distance(text->LocalPosition(), rest), 1e-3f);
  count->PlayWarningEffect();  // a new one once it has ended
  EXPECT_TRUE(count->IsPlayingWarning());
}

TEST(ProgressTest, FillsOrEmptiesLinearlyOverItsTimeThenCompletes) {
  for (bool inverse : {false, true}) {
    SCOPED_TRACE(inverse ? "inverse" : "filling");
    Stage s;
    ProgressUIR* bar = s.Progress(inverse);
    int completes = 0;
    bar->StartProgress(1.5f, [&] { ++completes; });
    // The start value is set inside StartProgress, before any frame has run.
    EXPECT_FLOAT_EQ(bar->FillAmount(), inverse ? 1.0f : 0.0f);
    s.Seconds(0.75f);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
    // 1.05 s of 1.5 s is 0.7 of the way, so the inverse bar has 0.3 left. The halfway check above
    // cannot tell the two directions apart.
    s.Seconds(0.3f);
    EXPECT_NEAR(bar->FillAmount(), inverse ? 0.3f : 0.7f, 0.02f);
    EXPECT_EQ(completes, 0);
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), inverse ? 0.0f : 1.0f);
    EXPECT_EQ(completes, 1);
  }
}

TEST(ProgressTest, StoppingHalfWayEmptiesTheBarAndNeverCompletes) {
  Stage s;
  ProgressUIR* bar = s.Progress(false);
  int completes = 0;
  bar->StartProgress(2, [&] { ++completes; });
  s.Seconds(1);
  bar->StopProgress();
  // Read straight after the stop: the bar keeps its fill and runs down from there, without a jump.
  const float from = bar->FillAmount();
  EXPECT_NEAR(from, 0.5f, 0.02f);
  s.Seconds(0.15f);
  // The run-down takes about 0.3 s, so half of the fill is left after 0.15 s.
  EXPECT_NEAR(bar->FillAmount(), from / 2, 0.03f);
  s.Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  // Goes well past the 2 s at which the stopped progress would have completed.
  s.Seconds(3);
  EXPECT_EQ(completes, 0);
}

TEST(ProgressTest, ARestartDropsTheEarlierCompletion) {
  Stage s;
  ProgressUIR* bar = s.Progress(false);
  std::vector<int> completed;
  bar->StartProgress(1, [&] { completed.push_back(1); });
  s.Seconds(0.5f);
  bar->StartProgress(1, [&] { completed.push_back(2); });
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  // Long enough for both ends: the first run would have completed 0.5 s from here, the second
  // after 1 s. Only the second may report.
  s.Seconds(1.1f);
  EXPECT_EQ(completed, std::vector<int>{2});
}

TEST(ProgressTest, PopsInThenShrinksAwayIntoThePool) {
  Stage s;
  ProgressUIR* bar = s.Progress(false);
  bar->Show();
  EXPECT_EQ(bar->transform()->LocalScale(), Vector3(0.0f));
  s.Seconds(0.1f);
  EXPECT_GT(bar->transform()->LocalScale().x, 0.2f);
  EXPECT_LT(bar->transform()->LocalScale().x, 0.9f);
  s.Seconds(0.12f);
  EXPECT_FLOAT_EQ(bar->transform()->LocalScale().x, 1.0f);
  bar->StartProgress(1);
  bar->Recyle();
  EXPECT_FALSE(bar->IsInPool());  // shrinking first
  s.Seconds(0.1f);
  EXPECT_FALSE(bar->IsInPool());
  // Taken while the bar is still shrinking. A one-second fill left running would gain about 0.12
  // in the next seven frames, so an equal value proves it was stopped.
  const float fill = bar->FillAmount();
  s.Seconds(0.12f);
  EXPECT_TRUE(bar->IsInPool());
  EXPECT_FLOAT_EQ(bar->FillAmount(), fill);  // the fill stopped with the recycle
}

TEST(ProgressTest, WithoutAnImageTheCompletionStillComesOnTime) {
  Stage s;
  ProgressUIR* bar = s.Progress(false);
  // With no image to fill, the timing must still hold: nothing after 27 frames (0.45 s), done by
  // 33 (0.55 s). The missing image is logged once, not every frame.
  bar->progressImage = nullptr;
  int completes = 0;
  bar->StartProgress(0.5f, [&] { ++completes; });
  s.Seconds(0.45f);
  EXPECT_EQ(completes, 0);
  s.Seconds(0.1f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(s.log.Count("no progressImage"), 1u);
}

TEST(ActionBubbleTest, ATapRunsTheGivenActionOnce) {
  Stage s;
  s.world.BeginConstruction();
  GameObject* g = s.Widget("RepairBubble");
  g->AddComponent<UIImage>();
  auto* button = g->AddComponent<Button>();
  auto* bubble = g->AddComponent<ActionBubbleFUIR>();
  s.world.EndConstruction();
  // The bubble finds the button on its own object; the test assigns none.
  ASSERT_EQ(bubble->MainButton(), button);
  int repairs = 0;
  bubble->Show([&] { ++repairs; });
  button->onClick.Invoke();
  // The second tap finds no action left, because the first one used it up.
  button->onClick.Invoke();
  EXPECT_EQ(repairs, 1);
  // Adds 10 rather than 1, so the final 11 shows that this action ran once and the earlier one did
  // not run again.
  bubble->clickCallback = [&] { repairs += 10; };  // set directly, as a tank does
  bubble->OnClickMainButton();
  bubble->OnClickMainButton();
  EXPECT_EQ(repairs, 11);
}

}  // namespace
