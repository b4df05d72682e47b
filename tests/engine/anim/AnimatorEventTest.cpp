/*
 * Checks which animation events reach the receivers on an object, how often and in what order,
 * when the same stretch of time is cut into frames of different lengths. The tests drive the
 * animator directly with Step and compare the names an EventLog wrote down. They cover looping
 * clips, a clip that ends inside a blend, receivers that interrupt the step delivering to them,
 * and a copy made by Instantiate.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestKit.h"

using namespace animtest;

namespace {

// Walk: a 1 s loop with a start cue and a step at each quarter turn.
AnimatorController Walker() {
  AnimatorController c;
  // The events are listed out of time order, yet the tests expect them by time: Start, StepL,
  // StepR.
  c.states = {State("Walk", 1, true, {{"StepR", 0.75f, true}, {"Start", 0, false}, {"StepL", 0.25f, true}})};
  return c;
}

TEST(AnimatorEventTest, EventsFireOncePerPassAtTheirMomentsWhateverTheFrameSteps) {
  struct Case {
    const char* name;
    float step;
    int steps;
    float tail;  // 2.3 s in all
  };
  // Each row adds up to 2.3 s: 138 steps of 1/60 s, 9 × 0.25 + 0.05, 10 × 0.23, or a single step.
  const Case cases[] = {{"60 fps", 2.3f / 138, 138, 0},
                        {"landing on the moments", 0.25f, 9, 0.05f},
                        {"coarse", 0.23f, 10, 0},
                        {"one frame", 2.3f, 1, 0}};
  // The whole part of a time counts finished loops, so 1.25 is a quarter into the second pass. The
  // third StepR would come at 2.75, after the 2.3 s are over.
  const std::vector<std::pair<std::string, float>> expected = {{"Start", 0}, {"StepL", 0.25f}, {"StepR", 0.75f},
                                                               {"Start", 1}, {"StepL", 1.25f}, {"StepR", 1.75f},
                                                               {"Start", 2}, {"StepL", 2.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Animator* a = MakeAnimator(w, Walker());
    auto* log = a->gameObject()->AddComponent<EventLog>();
    auto* second = a->gameObject()->AddComponent<EventLog>();
    auto* child = w.CreateGameObject("Child", a->transform())->AddComponent<EventLog>();
    for (int i = 0; i < c.steps; ++i) a->Step(c.step);
    // The tail is zero in three rows, so an empty step must not deliver anything a second time.
    a->Step(c.tail);
    // A wrong count ends the test here, before the loop indexes entries that may not exist.
    ASSERT_EQ(log->entries.size(), expected.size()) << ::testing::PrintToString(log->Names());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(log->entries[i].name, expected[i].first) << i;
      EXPECT_NEAR(log->entries[i].normalizedTime, expected[i].second, 1e-3f) << i;
    }
    EXPECT_EQ(second->Names(), log->Names());  // every receiver on the object
    EXPECT_TRUE(child->entries.empty());       // but not those below it
  }
}

TEST(AnimatorEventTest, EventsOfClipsThatEndOrBlendFireOnce) {
  // Attack (1 s, once; "Hit" at 90 %, "End" at its very end) blends into Idle from 75 %.
  AnimatorController c;
  c.states = {State("Attack", 1, false, {{"Hit", 0.9f, true}, {"End", 1, true}}),
              State("Idle", 2, true, {{"Breathe", 0, false}})};
  // The blend runs from 0.75 s to 1.25 s, so Hit at 0.9 s and End at 1 s both fall inside it. Idle
  // breathes at 0.75 s and 2.75 s, and its next breath at 4.75 s is beyond the 3.6 s played.
  c.transitions = {ExitTransition("Attack", "Idle", 0.75f, 0.5f)};
  for (int steps : {216, 9, 1}) {  // 3.6 s at 60 fps, in 0.4 s frames, in one frame
    SCOPED_TRACE(steps);
    World w;
    Animator* a = MakeAnimator(w, c);
    auto* log = a->gameObject()->AddComponent<EventLog>();
    for (int i = 0; i < steps; ++i) a->Step(3.6f / static_cast<float>(steps));
    // The source clip plays on through the blend; Idle loops every 2 s from 0.75 s.
    std::vector<std::string> names = log->Names();
    // Sorting leaves only the counts to compare, not the order in which the two overlapping clips
    // deliver.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Breathe", "Breathe", "End", "Hit"}));
  }
}

TEST(AnimatorEventTest, AReceiverMayPlayStopOrDestroyInTheMiddleOfAStep) {
  struct Case {
    const char* name;
    void (*react)(Animator&);
    std::string stateAfter;
  };
  const Case cases[] = {
      {"plays another state", [](Animator& a) { a.Play("Rest"); }, "Rest"},
      {"switches the animator off", [](Animator& a) { a.SetEnabled(false); }, "Walk"},
      {"parks the object", [](Animator& a) { a.gameObject()->SetActive(false); }, "Walk"},
      {"destroys the object", [](Animator& a) { a.world().Destroy(a.gameObject()); }, "Walk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AnimatorController ctl = Walker();
    ctl.states.push_back(State("Rest", 1, true));
    Animator* a = MakeAnimator(w, ctl);
    a->keepAnimatorStateOnDisable = true;
    auto* log = a->gameObject()->AddComponent<EventLog>();
    auto* later = a->gameObject()->AddComponent<EventLog>();
    log->onEvent = [&](std::string_view name) {
      if (name == "StepL") c.react(*a);
    };
    a->Step(0.3f);  // Start, then StepL: the reaction stops the rest of this step
    EXPECT_EQ(log->Names(), (std::vector<std::string>{"Start", "StepL"}));
    // This receiver was added after the reacting one, so the reaction cuts StepL off before it
    // gets here.
    EXPECT_EQ(later->Names(), (std::vector<std::string>{"Start"}));
    // No Frame has run since the reaction, so even a destroyed object must still be readable at
    // this point.
    EXPECT_EQ(a->currentStateName(), c.stateAfter);
    for (int i = 0; i < 10; ++i) w.Frame(0.3f);  // and nothing is left dangling
  }
}

TEST(AnimatorEventTest, AnInstantiatedCopyRunsTheSameController) {
  World w;
  GameObject* model = w.CreateGameObject("Fish", w.TemplateRoot());
  auto* a = model->AddComponent<Animator>();
  a->controller = Walker();
  a->controller.parameters = {Param("Fast", AnimatorParameterType::Bool)};
  a->controller.states.push_back(State("Dash", 0.5f, true, {{"Kick", 0.5f, true}}));
  a->controller.transitions = {Transition("Walk", "Dash", {{"Fast", AnimatorConditionMode::If}})};
  a->speed = 2;
  a->keepAnimatorStateOnDisable = true;

  // Neither the model nor the copy is bound by hand, so Instantiate has to leave the copy ready to
  // step.
  Animator* copy = w.Instantiate(*a);
  ASSERT_NE(copy, nullptr);
  auto* log = copy->gameObject()->AddComponent<EventLog>();
  EXPECT_EQ(copy->speed, 2);
  EXPECT_TRUE(copy->keepAnimatorStateOnDisable);
  copy->SetBool("Fast", true);
  // Speed 2 turns 0.25 s into one full pass of the 0.5 s Dash clip, hence one Kick. The transition
  // is taken before Walk gets any time, so Walk's Start does not fire.
  copy->Step(0.25f);  // 0.5 s of clip time, all of it in Dash
  EXPECT_EQ(copy->currentStateName(), "Dash");
  EXPECT_EQ(log->Names(), (std::vector<std::string>{"Kick"}));
}

}  // namespace
