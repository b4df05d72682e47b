// Sequences: the timeline, loops, kill and complete, and what their nested tweens may do.
#include "TweenFixture.h"

#include "engine/core/Log.h"

namespace tweentest {
namespace {

// Adds a clock to the fixture so that callbacks can record when they ran as well as that they ran.
// It moves only through Run, so a test that uses At must step with Run: after Frames or
// world.Frame the recorded times would lag behind the sequence.
class SequenceTest : public TweenFixture {
 protected:
  // Notes "<seconds since the sequence began>:<what>".
  TweenCallback At(std::string what) {
    // The label is copied, but clock_ is read through this when the callback runs, not when At is
    // called. Times are multiples of 1/8 s, so the cast drops nothing: 0.625 s becomes "625".
    return [this, what] { journal.push_back(std::to_string(static_cast<int>(clock_ * 1000)) + ":" + what); };
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so a callback fired inside the frame sees the time at the frame's
      // end. The other way round, every note would be 125 ms early.
      clock_ += kFrame;
      world.Frame(kFrame);
    }
  }
  float clock_ = 0;
};

// Join starts b together with the tween appended before it. Insert places its tween at 0.25, and
// the tween's own delay moves the start to 0.375. It ends at 0.875, inside the timeline, so the
// length stays 1.0 until PrependInterval shifts everything and makes it 1.125. That is nine
// frames, and the tenth shows that nothing follows the end. Where times coincide, as at 625, the
// ending tween reports before the inserted callback.
TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
  Transform* a = MakeObject("A");
  Transform* b = MakeObject("B");
  engine::Sequence s = Tweens::Sequence();
  s.Append(Tweens::MoveX(a, 1, 0.5f).OnStart(At("a")).OnComplete(At("a end")))  // 0 - 0.5
      .Join(Tweens::MoveX(b, 1, 0.25f).OnStart(At("b")))       // 0 - 0.25
      .AppendInterval(0.25f)                                   // 0.5 - 0.75
      .AppendCallback(At("call"))                              // 0.75
      .Append(Tweens::MoveY(a, 1, 0.25f).OnStart(At("ay")))    // 0.75 - 1
      .Insert(0.25f, Tweens::MoveY(b, 1, 0.5f).SetDelay(0.125f).OnStart(At("by")))  // 0.375 - 0.875
      .InsertCallback(0.5f, At("half"))
      .PrependInterval(0.125f)  // everything 1/8 s later
      .OnStart(At("seq"))
      .OnComplete(At("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.125f);
  Run(10);
  EXPECT_EQ(Take(), (Lines{"125:seq", "125:a", "125:b", "500:by", "625:a end", "625:half", "875:call", "875:ay", "1125:done"}));
  ExpectNear(a->Position(), {1, 1, 0});
  ExpectNear(b->Position(), {1, 1, 0});
  EXPECT_FALSE(s.IsActive());
}

// Prepend puts the move to 1 in front although it is made last. The moves then run 0 to 1, 1 to 2
// and 2 to 4, two frames each. Had the starts been read at creation, the move to 2 would begin at
// 0 and the third frame would show 1 instead of 1.5.
TEST_F(SequenceTest, LaterTweensReadTheirStartWhenTheyBegin) {
  Transform* a = MakeObject();
  Tweens::Sequence()
      .Append(Tweens::MoveX(a, 2, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::MoveX(a, 4, 0.25f).SetEase(Ease::Linear))
      .Prepend(Tweens::MoveX(a, 1, 0.25f).SetEase(Ease::Linear));
  std::vector<float> xs;
  for (int i = 0; i < 6; ++i) {
    world.Frame(kFrame);
    xs.push_back(a->Position().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0.5f, 1, 1.5f, 2, 3, 4}));
}

// One pass lasts 0.5 s, or four frames. The fourth frame ends the first pass and begins the
// second, so it shows {0, 0, 0} and not {2, 2, 0}, yet the callbacks at the end of the first pass
// still run before the rewind's "begin". A nested OnComplete repeats with each pass, while a
// nested OnStart runs once.
TEST_F(SequenceTest, RestartLoopsRewindAndReplayTheirCallbacks) {
  Transform* a = MakeObject();
  int nestedStarts = 0;
  engine::Sequence s = Tweens::Sequence()
                           .AppendCallback(Note("begin"))
                           .Append(Tweens::MoveX(a, 2, 0.25f).SetEase(Ease::Linear).OnStart([&] { ++nestedStarts; }))
                           .Append(Tweens::MoveY(a, 2, 0.25f).SetEase(Ease::Linear).OnComplete(Note("second done")))
                           .AppendCallback(Note("end"))
                           .SetLoops(2)
                           .OnStepComplete(Note("loop"));
  std::vector<Vector3> ps;
  for (int i = 0; i < 8; ++i) {
    world.Frame(kFrame);
    ps.push_back(a->Position());
  }
  // Back at the very start when the second loop begins: both moves rewound.
  const std::vector<Vector3> expected{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0},
                                      {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
  for (size_t i = 0; i < ps.size(); ++i) ExpectNear(ps[i], expected[i]);
  EXPECT_EQ(Take(), (Lines{"begin", "second done", "end", "loop", "begin", "second done", "end", "loop"}));
  EXPECT_EQ(nestedStarts, 1);
  EXPECT_FALSE(s.IsActive());
}

// The way back visits the children in reverse, each from its end to its start: 4 to 2, then 2 to
// 0. This needs the second child to keep the start of 2 it read on the way out.
TEST_F(SequenceTest, YoyoPlaysTheTimelineBackAndEndsAtTheStart) {
  Transform* a = MakeObject();
  Tweens::Sequence()
      .Append(Tweens::MoveX(a, 2, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::MoveX(a, 4, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    world.Frame(kFrame);
    xs.push_back(a->Position().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 0}));
}

TEST_F(SequenceTest, EaseOfTheSequenceBendsItsWholeTimeline) {
  Transform* a = MakeObject();
  Tweens::Sequence()
      .Append(Tweens::MoveX(a, 1, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::MoveX(a, 2, 0.5f).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  Frames(4);  // half the time, a quarter of the timeline
  // InQuad maps 0.5 to 0.25, so the one-second timeline stands at 0.25 s. That is halfway through
  // the first child, which is linear and adds no bend of its own.
  EXPECT_FLOAT_EQ(a->Position().x, 0.5f);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
  Transform* a = MakeObject();
  Tween first = Journaled(Tweens::MoveX(a, 1, 0.5f), "first");
  Tween second = Journaled(Tweens::MoveY(a, 1, 0.5f), "second");
  engine::Sequence s = Journaled(Tweens::Sequence().Append(first).Append(second), "seq");
  Frames(2);
  const Vector3 at = a->Position();
  // Drops the start notes of the first two frames, so that only what Kill causes is compared.
  Take();
  s.Kill();
  // Children go first, in timeline order, and the sequence last. The second child was due at 0.5 s
  // and had not started after 0.25 s, but it still gets its kill callback.
  EXPECT_EQ(Take(), (Lines{"first.kill", "second.kill", "seq.kill"}));
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  Frames(8);
  ExpectNear(a->Position(), at);
}

// Once appended, a tween is driven by its sequence alone, though its old handle stays valid for
// queries. Kill, Pause and Complete account for the three warnings of one kind, SetLoops and
// SetDelay for the two of the other. After two frames x is 0.25 / 0.5 = 0.5, so none of the five
// calls had an effect.
TEST_F(SequenceTest, NestedTweensBelongToTheirSequence) {
  Transform* a = MakeObject();
  Tween inner = Journaled(Tweens::MoveX(a, 1, 0.5f).SetEase(Ease::Linear), "inner");
  engine::Sequence s = Tweens::Sequence().Append(inner);
  EXPECT_TRUE(inner.IsNested());
  LogCapture log;
  inner.Kill();
  inner.Pause();
  inner.Complete();
  inner.SetLoops(3).SetDelay(1);
  EXPECT_EQ(log.Count("inside a sequence does nothing"), 3u);
  EXPECT_EQ(log.Count("joined a sequence"), 2u);
  Frames(2);
  EXPECT_FLOAT_EQ(a->Position().x, 0.5f);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_EQ(Tweener().ActiveCount(), 1u);  // the sequence, not what it holds
  // What cannot go in: itself, a tween already in one, a started tween; nothing after the start.
  log.Clear();
  Tween started = Tweens::MoveY(a, 1, 1);
  // One frame is enough to make the new tween count as started. It also brings s to 0.375 of its
  // 0.5 s, so s is still playing when the late Append is refused.
  world.Frame(kFrame);
  engine::Sequence other = Tweens::Sequence();
  // Three refusals, each for its own reason, and a refused Append leaves the chain usable for the
  // next one.
  other.Append(inner).Append(started).Append(other);
  s.Append(Tweens::MoveZ(a, 1, 1));
  EXPECT_TRUE(log.Contains("the tween is in a sequence already"));
  EXPECT_TRUE(log.Contains("the tween has started playing"));
  EXPECT_TRUE(log.Contains("a sequence cannot contain itself"));
  EXPECT_TRUE(log.Contains("Sequence.Append ignored: it has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}

// Either way the children land on their end values and report their kill; the flag decides only
// whether the inner callbacks passed over on the way are run. The first frame has started x, and
// Take discards those notes, so the inner list opens with "x.step", while y has yet to start and
// reports "y.start".
TEST_F(SequenceTest, CompleteRunsInnerCallbacksOnlyWhenAsked) {
  for (bool withCallbacks : {false, true}) {
    SCOPED_TRACE(withCallbacks);
    Transform* a = MakeObject();
    engine::Sequence s = Journaled(Tweens::Sequence()
                                       .Append(Journaled(Tweens::MoveX(a, 1, 0.5f), "x"))
                                       .AppendCallback(Note("call"))
                                       .Append(Journaled(Tweens::MoveY(a, 1, 0.5f), "y")),
                                   "seq");
    world.Frame(kFrame);
    Take();
    s.Complete(withCallbacks);
    ExpectNear(a->Position(), {1, 1, 0});
    const Lines inner{"x.step", "x.complete", "call", "y.start", "y.step", "y.complete"};
    Lines expected = withCallbacks ? inner : Lines{};
    expected.insert(expected.end(), {"seq.complete", "x.kill", "y.kill", "seq.kill"});
    EXPECT_EQ(Take(), expected);
  }
}

TEST_F(SequenceTest, CallbacksInsideMayEndTheSequence) {
  Transform* a = MakeObject();
  // Declared before it is assigned because the callback captures it by reference. The callback
  // runs only in a later frame, when s already holds the sequence.
  engine::Sequence s;
  s = Journaled(Tweens::Sequence()
                    .Append(Tweens::MoveX(a, 1, 0.25f).SetEase(Ease::Linear))
                    .AppendCallback([&] { s.Complete(); })
                    .Append(Tweens::MoveX(a, 5, 0.25f).SetEase(Ease::Linear))
                    .AppendCallback(Note("never")),
                "seq");
  Frames(4);
  EXPECT_FLOAT_EQ(a->Position().x, 5);
  // Complete() without an argument skips the inner callbacks, so "never" stays out of the journal,
  // and the sequence reports no step either. The call arrives in the second frame, in the middle
  // of the timeline's own update, and the update must not carry on with the rest of the timeline
  // afterwards.
  EXPECT_EQ(Take(), (Lines{"seq.start", "seq.complete", "seq.kill"}));
}

TEST_F(SequenceTest, ADestroyedTargetInsideEndsTheSequenceSilently) {
  Transform* a = MakeObject("A");
  Transform* b = MakeObject("B");
  engine::Sequence s = Journaled(
      Tweens::Sequence().Append(Tweens::MoveX(a, 1, 0.5f)).Join(Journaled(Tweens::MoveX(b, 1, 0.5f), "b")),
      "seq");
  world.Frame(kFrame);
  Take();
  // Losing one target ends the whole sequence, including the child whose target still exists.
  // Neither complete nor kill is reported, for the sequence or for b.
  world.Destroy(b->gameObject());
  Frames(4);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Take(), Lines{});
  // The four frames after the loss would have been enough to bring a to 1.
  EXPECT_LT(a->Position().x, 1);  // stopped where it was
}

TEST_F(SequenceTest, EndlessSequencesAndTheirInnerLoops) {
  Transform* a = MakeObject();
  LogCapture log;
  int loops = 0;
  engine::Sequence s = Tweens::Sequence()
                           .Append(Tweens::ScaleX(a, 2, 0.125f).SetEase(Ease::Linear).SetLoops(-1))
                           .Append(Tweens::ScaleX(a, 1, 0.125f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
                           .SetLoops(-1)
                           .OnStepComplete([&] { ++loops; });
  EXPECT_TRUE(log.Contains("endless tween inside a sequence plays once"));
  // The endless child counts as one pass of 0.125 s and the yoyo child as two, so a loop of the
  // sequence takes 0.375 s, or three frames.
  EXPECT_FLOAT_EQ(s.Duration(false), 0.375f);
  // 98 full loops put the sequence exactly on a loop boundary, so any drift over many rewinds
  // would show in the six samples. Those six frames add two loops, which makes the 100 counted
  // below.
  Frames(3 * 98);
  std::vector<float> xs;
  for (int i = 0; i < 6; ++i) {
    world.Frame(kFrame);
    xs.push_back(a->LocalScale().x);
  }
  // Up to 2, the yoyo down to 1 and back to 2, then the next loop rewinds to the start (1).
  EXPECT_EQ(xs, (std::vector<float>{2, 1, 1, 2, 1, 1}));
  EXPECT_EQ(loops, 100);
  EXPECT_TRUE(s.IsActive());
}

}  // namespace
}  // namespace tweentest
