// The looping and on-demand widget animations: their shapes, their clocks and their restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/ui/Text.h"
#include "foundation/animation/BounceAnims.h"
#include "foundation/animation/LoopingAnim.h"
#include "foundation/common/AutoInstantiateSingletonKelo.h"

namespace {

using namespace engine;
using namespace KeloExtension::Animation;

// The nominal frame length: 60 frames make a second, and the tests that need a coarser step pass
// their own length to Frame.
constexpr float kStep = 1.0f / 60.0f;

// Gives each test its own world. Seconds turns a duration into a whole number of kStep frames; the
// added 0.5 rounds to the nearest one, so 0.4 s is 24 frames even if the float division lands just
// below 24.
struct Stage {
  World world{5};
  GameObject* Make(const char* name) { return world.CreateGameObject(name); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) world.Frame(kStep);
  }
};

TEST(UiAnimTest, ScaleAnimPulsesEvenWhileTheGameIsPaused) {
  Stage s;
  // With the scaled clock frozen, the pulse can only move if it runs on unscaled time.
  s.world.time.timeScale = 0;
  auto* pulse = s.Make("Button")->AddComponent<ScaleAnim>();
  s.world.Frame(kStep);  // Start plays it
  struct Probe {
    float at, scale;
  };
  // Down to 0.9 over 0.4 s, back over 0.7 s, then again.
  float played = 0;
  // The times count from the frame that played the pulse, and each pass steps only the difference:
  // 24, 42, 24 and 42 frames.
  for (Probe p : {Probe{0.4f, 0.9f}, Probe{1.1f, 1.0f}, Probe{1.5f, 0.9f}, Probe{2.2f, 1.0f}}) {
    s.Seconds(p.at - played);
    played = p.at;
    EXPECT_NEAR(pulse->transform()->LocalScale().x, p.scale, 0.01f) << "at " << p.at << " s";
  }
  pulse->Stop();
  // 2.2 s ended a cycle at full size, so a pulse still running would by now be on its way down to
  // 0.9.
  s.Seconds(0.3f);
  EXPECT_FLOAT_EQ(pulse->transform()->LocalScale().x, 1.0f);
}

TEST(UiAnimTest, BouncingAnimStepsShrinkAndSoften) {
  Stage s;
  auto* bounce = s.Make("Icon")->AddComponent<BouncingAnim>();
  // Each step's end: seconds from the start, x scale, y scale.
  struct Step {
    float at, x, y;
  };
  // Each step lasts 2/3 of the one before (0.2, 0.1333, 0.0889 s and so on), and the offset from 1
  // shrinks by the same ratio while changing sign: +0.5, -0.3333, +0.2222, -0.1481. The fifth step
  // settles at 1, and a 2 s rest follows before the loop repeats. Whatever x gains, y loses.
  const std::vector<Step> steps{{0.2f, 1.5f, 0.5f},
                                {0.3333f, 0.6667f, 1.3333f},
                                {0.4222f, 1.2222f, 0.7778f},
                                {0.4815f, 0.8519f, 1.1481f},
                                {0.5210f, 1.0f, 1.0f},
                                {2.5210f, 1.0f, 1.0f}};
  float played = 0;
  for (const Step& st : steps) {
    // One long frame covers a whole step, so each check falls on a step's end rather than
    // somewhere inside it.
    s.world.Frame(st.at - played);
    played = st.at;
    EXPECT_NEAR(bounce->transform()->LocalScale().x, st.x, 0.01f) << "at " << st.at << " s";
    EXPECT_NEAR(bounce->transform()->LocalScale().y, st.y, 0.01f) << "at " << st.at << " s";
  }
  s.world.Frame(0.2f);  // the next loop's first bounce
  EXPECT_NEAR(bounce->transform()->LocalScale().x, 1.5f, 0.01f);
}

TEST(UiAnimTest, BouncingAnimBouncesOnTheFirstActivationOnlyUntilAutoSetUp) {
  Stage s;
  GameObject* icon = s.Make("Icon");
  auto* bounce = icon->AddComponent<BouncingAnim>();
  bounce->Loop = false;
  // Well past the 0.52 s that a single bounce takes, so with Loop off nothing is left running when
  // the icon is switched off.
  s.Seconds(3);
  EXPECT_TRUE(bounce->played);
  icon->SetActive(false);
  icon->SetActive(true);
  // Halfway into the first 0.2 s step a replay would already be visibly stretched; the last check
  // of this test expects more than 1.1 at the same moment.
  s.world.Frame(0.1f);
  EXPECT_FLOAT_EQ(icon->transform()->LocalScale().x, 1.0f) << "a second activation does not replay";
  bounce->AutoSetUp();
  icon->SetActive(false);
  icon->SetActive(true);
  s.world.Frame(0.1f);
  EXPECT_GT(icon->transform()->LocalScale().x, 1.1f) << "cleared by AutoSetUp, it bounces again";
}

TEST(UiAnimTest, LoadingTextRunsItsDotsAndOneCycleOnly) {
  Stage s;
  GameObject* label = s.Make("Label");
  auto* text = label->AddComponent<Text>();
  auto* dots = label->AddComponent<LoadingTextAnim>();
  // Leaves the two Play calls below as the only starters, so the running count can be attributed
  // to them.
  dots->autoPlay = false;
  dots->prefix = "Loading";
  dots->time = 0.5f;
  dots->Play();
  dots->Play();  // a second Play replaces the first cycle
  EXPECT_EQ(RoutineSystem::Of(s.world).RunningCount(dots), 1u);
  // Read before any frame runs: Play itself writes the bare prefix. Four texts then alternate
  // every 0.5 s, so the fifth reading wraps round to one dot.
  std::vector<std::string> seen{text->text()};
  for (int i = 0; i < 5; ++i) {
    s.Seconds(0.5f);
    seen.push_back(text->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
  dots->Stop();
  s.Seconds(1);
  EXPECT_EQ(text->text(), "Loading.") << "stopping keeps the last text";
  EXPECT_FALSE(dots->IsCycling());
}

TEST(UiAnimTest, SpringPlayedAgainFinishesTheRunningOneFirst) {
  Stage s;
  auto* spring = s.Make("Coin")->AddComponent<SpringAnimation>();
  std::vector<std::string> finished;
  spring->Play([&] { finished.push_back("first"); });
  s.world.Frame(0.05f);
  EXPECT_GT(spring->transform()->LocalScale().x, 1.0f);
  // Play completes the running spring before it starts the new one: the first callback has run and
  // the scale is back at 1 by the time it returns, with no frame in between.
  spring->Play([&] { finished.push_back("second"); });
  EXPECT_EQ(finished, std::vector<std::string>{"first"});
  EXPECT_FLOAT_EQ(spring->transform()->LocalScale().x, 1.0f) << "the new spring starts from originalScale";
  s.world.Frame(0.1f);
  EXPECT_NEAR(spring->transform()->LocalScale().x, 1.2f, 0.01f);
  s.world.Frame(0.25f);
  EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
}

TEST(UiAnimTest, YoYoSwaysAroundWhereItWasPlaced) {
  struct Case {
    AnimPivot pivot;
    float start, end;  // along y, from the placed 2
  };
  // The sway reaches 0.1 from its middle, and the pivot says which part of the path the placed
  // height is. At y = 2, Upper runs 2.0 to 1.9, Middle 2.1 to 1.9 and Bottom 2.1 to 2.0; all three
  // begin at the high end.
  for (Case c : {Case{AnimPivot::Upper, 2.0f, 1.9f}, Case{AnimPivot::Middle, 2.1f, 1.9f},
                 Case{AnimPivot::Bottom, 2.1f, 2.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.pivot));
    Stage s;
    GameObject* g = s.Make("Shell");
    g->transform()->SetLocalPosition({0, 2, 0});
    auto* sway = g->AddComponent<YoYoAnimation>();
    // Set before the first frame, because that frame already puts the widget at the start of its
    // path.
    sway->pivot = c.pivot;
    s.world.Frame(kStep);
    EXPECT_NEAR(g->transform()->LocalPosition().y, c.start, 2e-3f);
    s.world.Frame(1.0f);
    EXPECT_NEAR(g->transform()->LocalPosition().y, c.end, 2e-3f);
    s.world.Frame(1.0f);  // yoyo: back again
    EXPECT_NEAR(g->transform()->LocalPosition().y, c.start, 2e-3f);
  }
}

TEST(UiAnimTest, JumpAndShakeEndsWithItsWidget) {
  Stage s;
  GameObject* badge = s.Make("Badge");
  auto* jump = badge->AddComponent<JumpAndShakeAnim>();
  s.Seconds(0.5f);
  EXPECT_TRUE(jump->IsPlaying());
  badge->SetActive(false);
  s.Seconds(0.5f);
  EXPECT_TRUE(jump->IsPlaying()) << "it keeps going while the widget is hidden";
  s.world.Destroy(badge);
  s.Seconds(3);  // would step a cycle of a freed widget
  // The count is taken on the shared manager, not on the widget's component, so hiding the badge
  // does not end the animation but destroying it must.
  auto* host = KeloExtension::KeloExtensionsManager::Instance();
  EXPECT_EQ(RoutineSystem::Of(s.world).RunningCount(host), 0u);
}

TEST(UiAnimTest, LoadingTextTakesItsDotsUpAgainWhenShownAgain) {
  Stage s;
  GameObject* label = s.Make("Label");
  auto* text = label->AddComponent<Text>();
  auto* dots = label->AddComponent<LoadingTextAnim>();
  dots->prefix = "Loading";
  dots->time = 0.5f;
  // Two 0.5 s steps have passed; the extra 0.1 s keeps the reading away from the moment the text
  // changes.
  s.Seconds(1.1f);
  EXPECT_EQ(text->text(), "Loading..");
  label->SetActive(false);  // the loading screen hides; its timed sequence ends with it
  label->SetActive(true);   // the next scene change shows it again
  // No frame has run since SetActive(true), so showing the label is itself what restarts the
  // cycle, from the bare prefix rather than from the two dots it had reached.
  EXPECT_TRUE(dots->IsCycling());
  EXPECT_EQ(text->text(), "Loading");
  s.Seconds(0.6f);
  EXPECT_EQ(text->text(), "Loading.");
}

TEST(UiAnimTest, ABounceThatWouldNeverSoftenKeepsItsPace) {
  Stage s;
  auto* bounce = s.Make("Icon")->AddComponent<BouncingAnim>();
  bounce->softScale = 0;  // would divide every step by zero
  bounce->PlayAnim();
  s.world.Frame(0.2f);
  EXPECT_NEAR(bounce->transform()->LocalScale().x, 1.5f, 0.01f);
  // A softened second step would take 0.1333 s and only reach 0.6667. Here it takes the full 0.2 s
  // and swings by the full 0.5 to the other side.
  s.world.Frame(0.2f);
  EXPECT_NEAR(bounce->transform()->LocalScale().x, 0.5f, 0.01f) << "the same power and pace, turned";
}

}  // namespace
