/*
 * Exercises the animator's state machine: typed parameters, transition conditions, triggers, exit
 * times, blends, switching off and on, and reports about broken controllers. Most tests build a
 * small controller, step it by known amounts and compare the state's name and normalized time,
 * which counts in clip lengths and keeps growing over loops. Two tests go through World::Frame
 * instead, because they depend on enabling, update order or time scale. Where messages matter, a
 * LogCapture counts them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestKit.h"

using namespace animtest;

namespace {

using T = AnimatorParameterType;
using M = AnimatorConditionMode;

// Idle comes first and no default state is named, so it is where the animator starts. Speed, State
// and Grounded have defaults other than zero or false, so reading them back shows that the
// defaults were applied. There are no transitions; a test that needs one adds it.
AnimatorController Locomotion() {
  AnimatorController c;
  c.parameters = {Param("Speed", T::Float, 0.5f), Param("State", T::Int, 0, 2), Param("Grounded", T::Bool, 0, 0, true),
                  Param("Jump", T::Trigger)};
  c.states = {State("Idle", 1, true), State("Run", 0.5f, true)};
  return c;
}

TEST(AnimatorTest, ParametersKeepTheirTypesAndDefaults) {
  LogCapture log;
  World w;
  Animator* a = MakeAnimator(w, Locomotion());
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
  EXPECT_EQ(a->GetInteger("State"), 2);
  EXPECT_TRUE(a->GetBool("Grounded"));
  // Triggers have no getter of their own here: GetBool tells whether one is set.
  EXPECT_FALSE(a->GetBool("Jump"));

  a->SetFloat("Speed", 2.5f);
  // Name and hash reach the same parameter: State is set by hash and read by name, Speed the other
  // way round.
  a->SetInteger(Animator::StringToHash("State"), 7);
  a->SetBool("Grounded", false);
  a->SetTrigger("Jump");
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 2.5f);
  EXPECT_EQ(a->GetInteger("State"), 7);
  EXPECT_FALSE(a->GetBool("Grounded"));
  EXPECT_TRUE(a->GetBool("Jump"));
  a->ResetTrigger("Jump");
  EXPECT_FALSE(a->GetBool("Jump"));

  // Wrong names and types change nothing and are reported once each, however often they come.
  for (int i = 0; i < 3; ++i) {
    // One unknown name and two type mismatches: an integer for a float, and a trigger for a bool.
    a->SetFloat("Sped", 1);
    a->SetInteger("Speed", 3);
    a->SetTrigger("Grounded");
  }
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
  EXPECT_FALSE(a->GetBool("Grounded"));
  // An unknown parameter reads as zero.
  EXPECT_EQ(a->GetFloat("Sped"), 0.0f);
  EXPECT_EQ(log.Count("[Animator] 'Model' has no parameter 'Sped'"), 1u) << log.Joined();
  EXPECT_EQ(log.Count("parameter 'Speed' is not of the type SetInteger expects"), 1u) << log.Joined();
  EXPECT_EQ(log.Count("parameter 'Grounded' is not of the type SetTrigger expects"), 1u) << log.Joined();
  // Nine bad calls and one bad read leave three lines in all, so reading 'Sped' adds no report to
  // the one from setting it.
  EXPECT_EQ(log.Lines().size(), 3u) << log.Joined();
}

TEST(AnimatorTest, ConditionsDecideTransitions) {
  struct Case {
    const char* name;
    AnimatorParameter parameter;
    M mode;
    float threshold;
    void (*set)(Animator&);
    bool moves;
  };
  // Each default has to fail its own condition, or the first step would already move. That is why
  // Less 2 starts from 5, NotEqual 2 from 2, the float Less 0.5 from 1 and IfNot from true. The
  // equal rows show that Greater is strict: 2 does not pass a threshold of 2.
  const Case cases[] = {
      {"int greater", Param("P", T::Int), M::Greater, 2, [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int greater, equal", Param("P", T::Int), M::Greater, 2, [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int less", Param("P", T::Int, 0, 5), M::Less, 2, [](Animator& a) { a.SetInteger("P", 1); }, true},
      {"int equals", Param("P", T::Int), M::Equals, 2, [](Animator& a) { a.SetInteger("P", 2); }, true},
      {"int equals, other", Param("P", T::Int), M::Equals, 2, [](Animator& a) { a.SetInteger("P", 3); }, false},
      {"int not equal", Param("P", T::Int, 0, 2), M::NotEqual, 2, [](Animator& a) { a.SetInteger("P", 4); }, true},
      {"int not equal, same", Param("P", T::Int, 0, 2), M::NotEqual, 2, [](Animator& a) { a.SetInteger("P", 2); },
       false},
      {"float greater", Param("P", T::Float), M::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
      {"float greater, equal", Param("P", T::Float), M::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.5f); },
       false},
      {"float less", Param("P", T::Float, 1), M::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
      {"bool if", Param("P", T::Bool), M::If, 0, [](Animator& a) { a.SetBool("P", true); }, true},
      {"bool if, false", Param("P", T::Bool), M::If, 0, [](Animator& a) { a.SetBool("P", false); }, false},
      {"bool if not", Param("P", T::Bool, 0, 0, true), M::IfNot, 0, [](Animator& a) { a.SetBool("P", false); }, true},
      {"trigger", Param("P", T::Trigger), M::If, 0, [](Animator& a) { a.SetTrigger("P"); }, true},
      {"trigger reset", Param("P", T::Trigger), M::If, 0,
       [](Animator& a) {
         a.SetTrigger("P");
         a.ResetTrigger("P");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AnimatorController ctl;
    ctl.parameters = {c.parameter};
    ctl.states = {State("Idle", 1, true), State("Run", 1, true)};
    // Without a duration there is no blend, so the move is complete within the step that takes it.
    ctl.transitions = {Transition("Idle", "Run", {{"P", c.mode, c.threshold}})};
    Animator* a = MakeAnimator(w, ctl);
    a->Step(0.1f);
    ASSERT_EQ(a->currentStateName(), "Idle");  // the defaults do not meet the condition
    c.set(*a);
    a->Step(0.1f);
    EXPECT_EQ(a->currentStateName(), c.moves ? "Run" : "Idle");
    if (c.parameter.type == T::Trigger) {
      EXPECT_FALSE(a->GetBool("P"));  // used up, or reset
    }
  }
}

TEST(AnimatorTest, TriggersWaitForATransitionThatUsesThem) {
  World w;
  AnimatorController c;
  c.parameters = {Param("Walking", T::Bool), Param("Jump", T::Trigger), Param("Hit", T::Trigger)};
  c.states = {State("Idle", 1, true), State("Walk", 1, true), State("Jump", 0.5f, false), State("Hurt", 1, false)};
  c.transitions = {Transition("Idle", "Walk", {{"Walking", M::If}}, 0.5f),
                   Transition("Walk", "Jump", {{"Jump", M::If}}), Transition(kAnyState, "Hurt", {{"Hit", M::If}})};
  // Changes the any-state transition, which must therefore stay last in the list above.
  c.transitions.back().canTransitionToSelf = false;
  Animator* a = MakeAnimator(w, c);

  a->SetBool("Walking", true);
  a->Step(0.1f);
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_EQ(a->nextStateName(), "Walk");
  a->SetTrigger("Jump");  // a blend is not interrupted: the trigger waits
  a->Step(0.1f);
  EXPECT_TRUE(a->IsInTransition());
  // Two steps of 0.1 s into a 0.5 s blend: 0.2 / 0.5 = 0.4.
  EXPECT_NEAR(a->transitionProgress(), 0.4f, 1e-4f);
  EXPECT_TRUE(a->GetBool("Jump"));
  a->Step(0.5f);  // the blend ends after 0.3 s; Walk takes the trigger and Jump gets the rest
  EXPECT_EQ(a->currentStateName(), "Jump");
  // Of the 0.5 s step, 0.3 s finish the blend and 0.2 s go to the 0.5 s Jump clip, giving 0.4.
  EXPECT_NEAR(a->normalizedTime(), 0.4f, 1e-4f);
  EXPECT_FALSE(a->GetBool("Jump"));

  a->SetTrigger("Hit");
  a->Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Hurt");
  a->SetTrigger("Hit");  // not again from Hurt itself
  a->Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Hurt");
  // Hurt has played two steps of 0.1 s on its 1 s clip. Entering it again would have started it
  // over and left 0.1.
  EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4f);
  // A trigger that no transition could use stays set.
  EXPECT_TRUE(a->GetBool("Hit"));
}

TEST(AnimatorTest, ExitTimesAndBlendsRunOnClipTimeWhateverTheFrameSteps) {
  // Attack (1 s, once) blends into Idle (2 s, looping) from 75 % over 0.25 s.
  AnimatorController c;
  c.parameters = {Param("Rate", T::Float, 1)};
  c.states = {State("Attack", 1, false), State("Idle", 2, true)};
  // Attack's playback is scaled by this parameter; Idle has none.
  c.states[0].speedParameter = "Rate";
  c.transitions = {ExitTransition("Attack", "Idle", 0.75f, 0.25f)};
  struct Case {
    const char* name;
    float step;
    int steps;
    float animatorSpeed, rate;
  };
  // Each row plays 1.5 s of clip time: 90 × 1/60, 5 × 0.3, 1 × 1.5, and 15 × 0.05 at double speed.
  // The blend lasts from 0.75 s to 1 s, so it is over in all of them, even when a single step
  // covers it.
  const Case cases[] = {
      {"60 fps", 1.0f / 60, 90, 1, 1},
      {"coarse", 0.3f, 5, 1, 1},
      {"one long frame", 1.5f, 1, 1, 1},
      {"animator at double speed", 0.05f, 15, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w;
    Animator* a = MakeAnimator(w, c);
    a->speed = k.animatorSpeed;
    a->SetFloat("Rate", k.rate);
    for (int i = 0; i < k.steps; ++i) a->Step(k.step);
    // 1.5 s of clip time: Idle started at 0.75 s, so it is 0.75 s (37.5 %) in.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_NEAR(a->normalizedTime(), 0.375f, 1e-3f);
  }

  World w;
  Animator* a = MakeAnimator(w, c);
  for (int i = 0; i < 17; ++i) a->Step(0.05f);  // 0.85 s: blending
  EXPECT_EQ(a->currentStateName(), "Attack");
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_EQ(a->nextStateName(), "Idle");
  // The blend began at 0.75 s, so 0.1 s of its 0.25 s have passed. Idle has run for the same 0.1
  // s, which is 0.05 of its 2 s clip.
  EXPECT_NEAR(a->transitionProgress(), 0.4f, 1e-3f);
  EXPECT_NEAR(a->nextNormalizedTime(), 0.05f, 1e-3f);
  a->SetFloat("Rate", 0.5f);  // the state's speed parameter slows Attack, not the blend
  a->Step(0.1f);
  // At half rate Attack gains only 0.05 and goes from 0.85 to 0.9. The blend gets the full 0.1 s:
  // 0.2 / 0.25 = 0.8.
  EXPECT_NEAR(a->normalizedTime(), 0.9f, 1e-3f);
  EXPECT_NEAR(a->transitionProgress(), 0.8f, 1e-3f);
}

TEST(AnimatorTest, AnExitTimeOnALoopComesRoundEachLoop) {
  World w;
  AnimatorController c;
  c.parameters = {Param("Stop", T::Bool)};
  c.states = {State("Run", 1, true), State("Halt", 1, false)};
  // Both must hold: the clip passes its halfway point while Stop is true.
  c.transitions = {ExitTransition("Run", "Halt", 0.5f, 0, {{"Stop", M::If}})};
  Animator* a = MakeAnimator(w, c);
  for (int i = 0; i < 7; ++i) a->Step(0.1f);
  a->SetBool("Stop", true);  // at 0.7: past this loop's 0.5, so it waits for 1.5
  for (int i = 0; i < 7; ++i) a->Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Run");
  // The time is not wrapped at the end of a loop: 1.4 is 0.4 into the second pass.
  EXPECT_NEAR(a->normalizedTime(), 1.4f, 1e-3f);
  // Would reach 1.55; Run is left at 1.5, which leaves 0.05 s for the 1 s Halt clip.
  a->Step(0.15f);
  EXPECT_EQ(a->currentStateName(), "Halt");
  EXPECT_NEAR(a->normalizedTime(), 0.05f, 1e-3f);  // the rest of the frame went to Halt
}

TEST(AnimatorTest, SwitchedOffItKeepsOrResetsItsState) {
  struct Case {
    const char* name;
    bool keep;
    bool byObject;
  };
  const Case cases[] = {{"reset", false, false},
                        {"kept", true, false},
                        {"kept, object parked", true, true},
                        {"reset, object parked", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AnimatorController ctl = Locomotion();
    // The event lets the log reveal whether the clip goes on playing while the animator is off.
    ctl.states[1].events = {{"Step", 0.1f, false}};
    Animator* a = MakeAnimator(w, ctl);
    auto* log = a->gameObject()->AddComponent<EventLog>();
    a->keepAnimatorStateOnDisable = c.keep;
    a->Play("Run", 0.5f);
    a->SetInteger("State", 5);
    w.Frame(0.1f);
    const float time = a->normalizedTime();
    const size_t events = log->entries.size();

    if (c.byObject)
      a->gameObject()->SetActive(false);
    else
      a->SetEnabled(false);
    // Three seconds would be six loops of the 0.5 s Run clip, so a clock still running would add
    // Step events.
    for (int i = 0; i < 30; ++i) w.Frame(0.1f);
    EXPECT_EQ(log->entries.size(), events);  // no time passes while off
    // Holds in the reset rows as well: switching off leaves the time alone, and the reset shows
    // only after switching back on.
    EXPECT_EQ(a->normalizedTime(), time);
    if (c.byObject)
      a->gameObject()->SetActive(true);
    else
      a->SetEnabled(true);

    EXPECT_EQ(a->currentStateName(), c.keep ? "Run" : "Idle");
    EXPECT_EQ(a->normalizedTime(), c.keep ? time : 0.0f);
    // A reset covers the parameters too: State falls back from 5 to its default of 2.
    EXPECT_EQ(a->GetInteger("State"), c.keep ? 5 : 2);
  }
}

TEST(AnimatorTest, StepsInGameTimeAfterTheFramesUpdates) {
  class Driver : public Component {
   public:
    Animator* animator = nullptr;
    void Update() override {
      // Acts in the third Frame only. Until then Speed stays at its default of 0.5, below the
      // threshold of 1, and Idle plays on.
      if (world().time.frameCount == 3) animator->SetFloat("Speed", 2);
    }
  };
  World w;
  AnimatorController c = Locomotion();
  c.transitions = {Transition("Idle", "Run", {{"Speed", M::Greater, 1}})};
  // The animator is created before the driver, so stepping it in creation order among the Updates
  // would miss the new Speed by a frame.
  Animator* a = MakeAnimator(w, c);
  // The animation step comes after every component's Update: what Update sets counts this frame.
  w.CreateGameObject("Driver")->AddComponent<Driver>()->animator = a;
  w.Frame(0.1f);
  w.Frame(0.1f);
  EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4f);
  w.Frame(0.1f);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4f);  // 0.1 s of a 0.5 s clip, in the same frame
  // Frames still run at a time scale of zero, but no game time passes, so the clip stands still.
  w.time.timeScale = 0;
  w.Frame(0.1f);
  EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4f);
}

TEST(AnimatorTest, BrokenControllersAreReportedOnceAndOtherwiseHarmless) {
  // Has to exist before the animator is made, since the reports come while its controller is being
  // bound.
  LogCapture log;
  World w;
  AnimatorController c;
  c.parameters = {Param("Go", T::Bool), Param("N", T::Int)};
  c.states = {State("A", 1, true), State("B", 0, false)};
  c.defaultState = "Nowhere";
  // Only the last transition is usable. The others name a missing target, a missing source, a
  // missing parameter, and an integer tested as if it were a bool; with the bad default state that
  // makes the five reports below.
  c.transitions = {Transition("A", "Missing"), Transition("Ghost", "A"), Transition("A", "B", {{"Nope", M::If}}),
                   Transition("A", "B", {{"N", M::If}}), Transition("A", "B", {{"Go", M::If}})};
  Animator* a = MakeAnimator(w, c);
  EXPECT_TRUE(log.Contains("'Model' has no default state 'Nowhere'")) << log.Joined();
  EXPECT_TRUE(log.Contains("'A' -> 'Missing'")) << log.Joined();
  EXPECT_TRUE(log.Contains("'Ghost' -> 'A'")) << log.Joined();
  EXPECT_TRUE(log.Contains("parameter 'Nope', which does not exist")) << log.Joined();
  EXPECT_TRUE(log.Contains("parameter 'N' the wrong way")) << log.Joined();
  EXPECT_EQ(log.Lines().size(), 5u) << log.Joined();
  a->Play("Nowhere");
  a->Play("Nowhere");
  // This is a separate message from the one about the default state, and a repeated Play does not
  // log it again.
  EXPECT_EQ(log.Count("has no state 'Nowhere' to play"), 1u);

  EXPECT_EQ(a->currentStateName(), "A");  // the first state stands in for the default
  a->Step(0.5f);
  a->SetBool("Go", true);
  a->Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "B");
  EXPECT_EQ(a->normalizedTime(), 1.0f);  // a clip without length is over at once

  // A controller without states has nothing to start in: stepping and playing do nothing, and the
  // state name stays empty.
  World empty;
  Animator* none = MakeAnimator(empty, AnimatorController{});
  none->Step(1);
  none->Play("A");
  EXPECT_EQ(none->currentStateName(), "");
  EXPECT_FALSE(none->IsInTransition());
}

}  // namespace
