// Kill and complete: what runs, where the value ends, and what happens to the handle.
#include "TweenFixture.h"

#include <functional>

#include "engine/core/Log.h"
#include "tests/support/FakeGraphic.h"

namespace tweentest {
namespace {

using testsupport::FakeGraphic;

// Hands each test a tween that is already under way, with the journal emptied, so that what is
// recorded afterwards comes only from the way the tween was ended.
class KillCompleteTest : public TweenFixture {
 protected:
  // x runs 0 -> 4 over 1 s, linear; two frames in, it stands at 1.
  Tween StartMove(Transform* a) {
    Tween t = Journaled(Tweens::MoveX(a, 4, 1.0f).SetEase(Ease::Linear), "m");
    // The id hangs on the object's name, which is the case's name: the "text id" row gets a string
    // id and the other rows get 42. Renaming that row would leave KillById("mover") with nothing
    // to find.
    if (a->gameObject()->name() == "text id") t.SetId("mover");
    else t.SetId(42);
    Frames(2);
    EXPECT_EQ(a->Position().x, 1);
    // Drops what the start wrote, so the expected journals begin at the ending.
    Take();
    return t;
  }
};

// One way to end a tween, with the position and journal expected two frames later. The callback
// receives the fixture as well, because destroying the target needs its world.
struct EndCase {
  const char* name;
  std::function<void(KillCompleteTest&, Tween&, Transform*)> end;
  float x;
  Lines journal;
};

TEST_F(KillCompleteTest, WaysToEndATween) {
  const EndCase cases[] = {
      {"Kill leaves it where it is", [](auto&, Tween& t, Transform*) { t.Kill(); }, 1, {"m.kill"}},
      {"Kill(true) jumps to the end", [](auto&, Tween& t, Transform*) { t.Kill(true); }, 4, {"m.complete", "m.kill"}},
      {"Complete jumps to the end", [](auto&, Tween& t, Transform*) { t.Complete(); }, 4, {"m.complete", "m.kill"}},
      {"by target", [](auto&, Tween&, Transform* a) { EXPECT_EQ(Tweens::Kill(a), 1); }, 1, {"m.kill"}},
      {"by target, completing", [](auto&, Tween&, Transform* a) { EXPECT_EQ(Tweens::Kill(a, true), 1); }, 4,
       {"m.complete", "m.kill"}},
      {"number id", [](auto&, Tween&, Transform*) { EXPECT_EQ(Tweens::KillById(42), 1); }, 1, {"m.kill"}},
      {"text id", [](auto&, Tween&, Transform*) { EXPECT_EQ(Tweens::KillById("mover"), 1); }, 1, {"m.kill"}},
      {"KillAll", [](auto&, Tween&, Transform*) { EXPECT_EQ(Tweens::KillAll(), 1); }, 1, {"m.kill"}},
      {"KillAll, completing", [](auto&, Tween&, Transform*) { EXPECT_EQ(Tweens::KillAll(true), 1); }, 4,
       {"m.complete", "m.kill"}},
      {"destroying the target ends it silently",
       [](KillCompleteTest& f, Tween&, Transform* a) { f.world.Destroy(a->gameObject()); }, 1, {}},
  };
  // The KillAll rows expect a count of 1, which holds only if the rows before them left no tween
  // running.
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* a = MakeObject(c.name);
    // Turns false once the object is destroyed, where the raw pointer would dangle. The position
    // check is therefore skipped in the row that destroys the target.
    Ref<Transform> ref = a;
    Tween t = StartMove(a);
    c.end(*this, t, a);
    // A tween still alive would go on from 1 to 2 in these two frames, so an unchanged 1 proves it
    // stopped. They also give the destroyed object time to go.
    Frames(2);
    if (ref) {
      EXPECT_FLOAT_EQ(a->Position().x, c.x);
    }
    EXPECT_EQ(Take(), c.journal);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a spent handle does nothing
    t.Complete();
    EXPECT_EQ(Take(), Lines{});
  }
}

TEST_F(KillCompleteTest, CompleteGoesToTheEndOfTheLastLoop) {
  // The move runs 0 -> 2. Restart ends at 2 however many loops it has; Yoyo ends back at 0 after
  // two loops and at 2 after three; Incremental adds 2 per loop, so three loops end at 6.
  struct Case {
    LoopType type;
    int loops;
    float x;
  } cases[] = {{LoopType::Restart, 3, 2}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 2}, {LoopType::Incremental, 3, 6}};
  for (const Case& c : cases) {
    Transform* a = MakeObject();
    Tween t = Tweens::MoveX(a, 2, 1.0f).SetLoops(c.loops, c.type);
    // One frame is 1/8 s, so the tween is still in its first loop when Complete is called.
    world.Frame(kFrame);
    t.Complete();
    EXPECT_FLOAT_EQ(a->Position().x, c.x) << static_cast<int>(c.type) << " x" << c.loops;
  }
}

TEST_F(KillCompleteTest, EndlessLoopsCompleteAtTheEndOfTheCurrentLoop) {
  Transform* a = MakeObject();
  Tween t = Journaled(Tweens::MoveX(a, 2, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo), "m");
  Frames(3);  // into the second, backward loop
  // A loop lasts two frames, so three frames are one and a half loops: x has reached 2 and come
  // halfway back. With no last loop to go to, Complete finishes this backward one at 0.
  EXPECT_FLOAT_EQ(a->Position().x, 1);
  Take();
  t.Complete();
  EXPECT_FLOAT_EQ(a->Position().x, 0);
  EXPECT_EQ(Take(), (Lines{"m.complete", "m.kill"}));
}

TEST_F(KillCompleteTest, CompletingDuringTheDelaySkipsOnStart) {
  Transform* a = MakeObject();
  Tween t = Journaled(Tweens::MoveX(a, 3, 1.0f).SetDelay(1), "m");
  // Uses up 1/8 s of the 1 s delay, so the tween has not started and "m.start" must stay out of
  // the journal.
  world.Frame(kFrame);
  t.Complete();
  EXPECT_EQ(a->Position().x, 3);
  EXPECT_EQ(Take(), (Lines{"m.complete", "m.kill"}));
}

TEST_F(KillCompleteTest, CallbacksMayEndTheirOwnTween) {
  struct Case {
    const char* name;
    // Runs after Journaled and takes the place of the journal's own callback of that kind, which
    // is why each row lacks that entry: the OnStart row has no "m.start", the OnComplete rows no
    // "m.complete". The lambdas capture the handle by value, and a copy still ends the same tween.
    std::function<void(Tween&)> wire;  // sets one callback that ends the tween
    float x;
    Lines journal;
  };
  // In the OnUpdate row the first frame covers a quarter of the 0.5 s loop, so x stops at 0.5.
  // OnStart fires before any movement, so there x stays 0.
  const Case cases[] = {
      {"OnUpdate kills", [](Tween& t) { t.OnUpdate([t] { t.Kill(); }); }, 0.5f, {"m.start", "m.kill"}},
      {"OnStart kills", [](Tween& t) { t.OnStart([t] { t.Kill(); }); }, 0, {"m.kill"}},
      {"OnStepComplete completes from the first loop",
       [](Tween& t) { t.OnStepComplete([t] { t.Kill(true); }); }, 2, {"m.start", "m.complete", "m.kill"}},
      {"OnComplete kills", [](Tween& t) { t.OnComplete([t] { t.Kill(); }); }, 2, {"m.start", "m.step", "m.step", "m.step", "m.kill"}},
      {"OnComplete completes", [](Tween& t) { t.OnComplete([t] { t.Complete(); }); }, 2,
       {"m.start", "m.step", "m.step", "m.step", "m.kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* a = MakeObject();
    Tween t = Journaled(Tweens::MoveX(a, 2, 0.5f).SetEase(Ease::Linear).SetLoops(3), "m");
    c.wire(t);
    // Three loops take 12 frames; the other four would expose a callback that fires after the end.
    Frames(16);
    EXPECT_FLOAT_EQ(a->Position().x, c.x);
    EXPECT_EQ(Take(), c.journal);  // OnKill exactly once, nothing after it
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(KillCompleteTest, ACallbackMayKillOrStartOtherTweens) {
  Transform* a = MakeObject("A");
  Transform* b = MakeObject("B");
  Tween tb;
  // Captured by reference because tb receives its tween only on the next line; a copy taken here
  // would hold an empty handle.
  Tweens::MoveX(a, 1, 0.5f).OnUpdate([&] { tb.Kill(); });
  tb = Journaled(Tweens::MoveX(b, 1, 0.5f), "b");  // later in the same step: killed before it moves
  world.Frame(kFrame);
  EXPECT_EQ(b->Position().x, 0);
  EXPECT_EQ(Take(), Lines{"b.kill"});
  // KillAll from a callback ends everything, the caller included, and is safe to iterate past.
  Transform* c = MakeObject("C");
  Tween caller = Journaled(Tweens::MoveX(c, 1, 0.5f), "caller");
  caller.OnUpdate([] { Tweens::KillAll(); });
  Tween other = Journaled(Tweens::MoveX(b, 1, 0.5f), "other");
  world.Frame(kFrame);
  EXPECT_FALSE(caller.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(b->Position().x, 0);
  // The first tween on A was still running until KillAll, so zero covers it too.
  EXPECT_EQ(Tweener().ActiveCount(), 0u);
}

TEST_F(KillCompleteTest, AKeptHandleGuardsTheNextTween) {
  // The component pattern: kill the running tween before starting a new one.
  Transform* a = MakeObject();
  Tween current;
  auto scaleTo = [&](float s) {
    // On the first call the handle is still empty, so Kill has to be harmless there as well.
    current.Kill();
    current = Tweens::Scale(a, s, 0.5f).SetEase(Ease::Linear).OnComplete(Note("done " + std::to_string(s)));
  };
  scaleTo(2);
  world.Frame(kFrame);
  scaleTo(0);
  world.Frame(kFrame);
  // The first tween got from 1 to 1.25 in its one frame. The second starts there and covers a
  // quarter of the way to 0: 1.25 x 0.75 = 0.9375.
  EXPECT_FLOAT_EQ(a->LocalScale().x, 0.9375f);  // from where the first had got to
  Frames(3);
  EXPECT_EQ(a->LocalScale().x, 0);
  // The replaced tween was killed without completing, so no "done 2.000000" appears.
  EXPECT_EQ(Take(), Lines{"done 0.000000"});
}

TEST_F(KillCompleteTest, DestroyedTargetsAndOwnersEndSilently) {
  Transform* mover = MakeObject("Mover");
  GameObject* owner = world.CreateGameObject("Owner");
  auto* img = owner->AddComponent<FakeGraphic>();
  // The target, mover, outlives the owner; only the link to img ties this tween to the object
  // destroyed below.
  Tween linked = Journaled(Tweens::MoveX(mover, 1, 0.5f).SetLink(img), "linked");
  Tween fade = Journaled(Tweens::Fade(img, 0, 0.5f).SetEase(Ease::Linear), "fade");
  world.Frame(kFrame);
  const float x = mover->Position().x;
  EXPECT_FLOAT_EQ(img->alpha, 0.75f);
  Take();
  world.Destroy(owner);  // gone at the end of this frame, and skipped from now on
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(fade.IsActive());
  // Four frames make up the full 0.5 s, enough for a surviving tween to finish and write to the
  // journal.
  Frames(4);
  EXPECT_EQ(mover->Position().x, x);
  EXPECT_EQ(Take(), Lines{});
  linked.Kill(true);  // still nothing: the owner's callbacks must not run
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(KillCompleteTest, KillByTargetMatchesOnlyThatTarget) {
  Transform* a = MakeObject("A");
  Transform* b = MakeObject("B");
  auto* img = a->gameObject()->AddComponent<FakeGraphic>();
  Tweens::MoveX(a, 1, 1);
  Tweens::Scale(a, 2, 1);
  Tweens::MoveX(b, 1, 1);
  Tweens::Fade(img, 0, 1);
  Tweens::Fill(img, 1, 1);
  world.Frame(kFrame);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // The move and the scale. The graphic sits on the same object but is a target of its own, so its
  // fade and fill are left running.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  // A graphic is the same target whichever of its interfaces names it.
  EXPECT_EQ(Tweens::Kill(static_cast<IAlphaTarget*>(img)), 2);
  EXPECT_EQ(Tweens::Kill(img), 0);
  EXPECT_EQ(Tweener().ActiveCount(), 1u);
  EXPECT_TRUE(Tweens::IsTweening(b));
}

TEST_F(KillCompleteTest, SceneChangeKillsEverythingWithoutCompletingAnything) {
  Transform* a = MakeObject("A");
  Transform* b = MakeObject("B");
  int completes = 0, kills = 0;
  // Counts completions and kills through one pair of totals. The delayed calls and the sequence
  // also add to completes from their own callbacks, so any of them running by mistake shows up.
  auto count = [&](Tween t) { t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; }); };
  count(Tweens::MoveX(a, 1, 1));
  count(Tweens::DelayedCall(0.5f, [&] { ++completes; }));
  count(Tweens::DelayedCall(0.5f, [&] { ++completes; }, false).SetDelay(1));
  // The sequence counts as one tween, its inner move not separately. It is still killed and
  // counted after b is destroyed, unlike the scale that targets b directly.
  engine::Sequence s = Tweens::Sequence().Append(Tweens::MoveX(b, 1, 1)).AppendCallback([&] { ++completes; });
  count(s);
  Tween dying = Tweens::Scale(b, 3, 1).OnKill([&] { ++kills; });
  world.Frame(kFrame);
  // The game manager's scene change: the old map goes, every tween is killed uncompleted.
  world.Destroy(b->gameObject());
  EXPECT_EQ(Tweens::KillAll(false), 4);  // the scale of b ends silently with b
  // Two seconds, longer than the slowest entry, the delayed call at 1 + 0.5 s, so anything that
  // survived would have fired by now.
  Frames(16);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 4);
  EXPECT_LT(a->Position().x, 1);
  EXPECT_EQ(Tweener().ActiveCount(), 0u);
}

}  // namespace
}  // namespace tweentest
