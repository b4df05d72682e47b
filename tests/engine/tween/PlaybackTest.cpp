// Playback: timing, delays, start values, loops, pause and the two clocks.
#include "TweenFixture.h"

#include "engine/core/Log.h"

namespace tweentest {
namespace {

using PlaybackTest = TweenFixture;

// Eight frames of 0.125 s make up the one second, so x gains 4 / 8 = 0.5 per frame. These values
// are exact in binary, which is why whole vectors can be compared with EXPECT_EQ. The journal
// shows that a tween without loops still reports one step, before complete and kill. The two extra
// frames at the end prove that an ended tween no longer writes to its target.
TEST_F(PlaybackTest, PlaysOverItsDurationThenEndsAndIsDoneWith) {
  Transform* a = MakeObject();
  Tween t = Journaled(Tweens::Move(a, {4, 0, 0}, 1.0f).SetEase(Ease::Linear), "m");
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    world.Frame(kFrame);
    xs.push_back(a->Position().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4}));
  EXPECT_EQ(Take(), (Lines{"m.start", "m.step", "m.complete", "m.kill"}));
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweener().ActiveCount(), 0u);
  Frames(2);
  EXPECT_EQ(a->Position().x, 4);
}

// Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where linear would give 0.5. InBack would
// be below zero there, so b matching a shows that Unset replaced it with the default.
TEST_F(PlaybackTest, DefaultEaseIsOutQuadAndUnsetReturnsToIt) {
  Transform* a = MakeObject();
  Transform* b = MakeObject("B");
  Tweens::MoveX(a, 1, 1.0f);
  Tweens::MoveX(b, 1, 1.0f).SetEase(Ease::InBack).SetEase(Ease::Unset);
  Frames(4);
  EXPECT_FLOAT_EQ(a->Position().x, 0.75f);
  EXPECT_FLOAT_EQ(b->Position().x, 0.75f);
}

TEST_F(PlaybackTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  Transform* a = MakeObject();
  Tween t = Journaled(Tweens::MoveX(a, 20, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f), "m");
  world.Frame(kFrame);
  a->SetPosition({10, 0, 0});  // moved by something else while the tween waits
  // Had the start been read at creation, x would run from 0 and show 2.5 a frame later. Read here,
  // the remaining distance is 10, so the next frame gives 10 + 10 / 8 = 11.25.
  world.Frame(kFrame);         // the delay ends exactly here: it starts, at 10
  EXPECT_EQ(Take(), Lines{"m.start"});
  EXPECT_FLOAT_EQ(a->Position().x, 10);
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(a->Position().x, 11.25f);
  // Timing is fixed once it has started.
  LogCapture log;
  // Both setters must leave the running tween untouched. Seven more frames complete the eight that
  // one second needs, and the tween is then inactive, which it could not be with three loops to
  // play.
  t.SetDelay(5).SetLoops(3);
  EXPECT_TRUE(log.Contains("SetDelay ignored"));
  EXPECT_TRUE(log.Contains("SetLoops ignored"));
  Frames(7);
  EXPECT_FLOAT_EQ(a->Position().x, 20);
  EXPECT_FALSE(t.IsActive());
}

// Without SetRelative the move would end at {1, 1, 1}. Here the end becomes {1, 2, 3} + {1, 1, 1},
// reached after 4 frames of 0.125 s.
TEST_F(PlaybackTest, RelativeEndIsAddedToTheStart) {
  Transform* a = MakeObject("A", {1, 2, 3});
  Tweens::Move(a, {1, 1, 1}, 0.5f).SetRelative();
  Frames(4);
  ExpectNear(a->Position(), {2, 3, 4});
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // Two entries per loop, so the size must be twice the loop count: the test runs exactly this
  // many frames and expects the tween to be over after them.
  std::vector<float> xs;  // x after each 1/8 s frame: 0 -> 2 over 0.25 s per loop, linear
  int steps;
};

// A frame that lands on a loop's end already shows the next loop's beginning. Restart therefore
// gives 0, not 2, on its second frame, and only the last loop rests on its end value. Yoyo turns
// round at the same point, so nothing jumps, and Incremental starts each loop from where the
// previous one ended.
TEST_F(PlaybackTest, LoopKinds) {
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, 2, {1, 0, 1, 2}, 2},
      {"yoyo even ends where it started", LoopType::Yoyo, 2, {1, 2, 1, 0}, 2},
      {"yoyo odd ends at the end", LoopType::Yoyo, 3, {1, 2, 1, 0, 1, 2}, 3},
      {"incremental adds the change each loop", LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6}, 3},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* a = MakeObject(c.name);
    Tween t = Journaled(Tweens::MoveX(a, 2, 0.25f).SetEase(Ease::Linear).SetLoops(c.loops, c.type), "m");
    std::vector<float> xs;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      // Read before the frame, while the tween is still alive even on the last pass. At that
      // moment i frames have run, two per loop, so i = 3 means one finished loop.
      EXPECT_EQ(t.CompletedLoops(), static_cast<int>(i / 2));
      world.Frame(kFrame);
      xs.push_back(a->Position().x);
    }
    EXPECT_EQ(xs, c.xs);
    Lines expected{"m.start"};
    for (int i = 0; i < c.steps; ++i) expected.push_back("m.step");
    expected.insert(expected.end(), {"m.complete", "m.kill"});
    EXPECT_EQ(Take(), expected);  // OnStart once, however many loops
  }
}

// Five loops of 0.05 s take 0.25 s, less than the single 0.3 s frame. Each loop end inside the
// frame has to be reported, the last one included, and the leftover 0.05 s must not push x past
// its end.
TEST_F(PlaybackTest, OneLongFrameCrossesSeveralLoopsAndCountsEachStep) {
  Transform* a = MakeObject();
  int steps = 0;
  Tweens::MoveX(a, 1, 0.05f).SetEase(Ease::Linear).SetLoops(5).OnStepComplete([&] { ++steps; });
  world.Frame(0.3f);
  EXPECT_EQ(steps, 5);
  EXPECT_FLOAT_EQ(a->Position().x, 1);
  EXPECT_EQ(Tweener().ActiveCount(), 0u);
}

TEST_F(PlaybackTest, EndlessLoopsKeepGoing) {
  Transform* a = MakeObject();
  int steps = 0;
  Tween t = Tweens::MoveX(a, 2, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Frames(8 * 60);  // a minute
  // 480 frames of 0.125 s are 60 s, and 60 / 0.25 = 240 loop ends. Duration() counts the loops and
  // so is infinite here, while Duration(false) gives the length of one loop.
  EXPECT_EQ(steps, 240);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(std::isinf(t.Duration()));
  EXPECT_FLOAT_EQ(t.Duration(false), 0.25f);
}

TEST_F(PlaybackTest, PausedTweensHoldStillAndKeepTheirDelay) {
  Transform* a = MakeObject();
  Tween t = Tweens::MoveX(a, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.125f);
  // The pause lasts 0.5 s, longer than the 0.125 s delay. If paused time counted towards the
  // delay, the first frame after Play would already move the object.
  t.Pause();
  Frames(4);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  world.Frame(kFrame);  // the delay
  EXPECT_EQ(a->Position().x, 0);
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(a->Position().x, 0.25f);
  // On a playing tween the toggle pauses. Two more frames of play would have taken x from 0.25 to
  // 0.75.
  t.TogglePause();
  Frames(2);
  EXPECT_FLOAT_EQ(a->Position().x, 0.25f);
}

// With timeScale at 0, two frames advance only the real clock, by 0.25 s: half of the 0.5 s move
// and exactly the length of the delayed call. At 0.5 each frame is worth 0.0625 s of game time, so
// four frames bring the game tween and its call to the same point. SetUpdate(true) is what puts a
// tween on the real clock.
TEST_F(PlaybackTest, RealTimeTweensRunWhileTheGameIsStopped) {
  Transform* game = MakeObject("Game");
  Transform* real = MakeObject("Real");
  Tweens::MoveX(game, 1, 0.5f).SetEase(Ease::Linear);
  Tweens::MoveX(real, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  int realCalls = 0, gameCalls = 0;
  Tweens::DelayedCall(0.25f, [&] { ++realCalls; });  // real time unless told otherwise
  Tweens::DelayedCall(0.25f, [&] { ++gameCalls; }, false);
  world.time.timeScale = 0;
  Frames(2);
  EXPECT_EQ(game->Position().x, 0);
  EXPECT_FLOAT_EQ(real->Position().x, 0.5f);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  world.time.timeScale = 0.5f;
  Frames(4);  // 0.25 s of game time
  EXPECT_FLOAT_EQ(game->Position().x, 0.5f);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(realCalls, 1);
}

TEST_F(PlaybackTest, ZeroLengthTweensLandOnTheirFirstStep) {
  Transform* a = MakeObject();
  // The four loops collapse into one step when the length is zero, so the journal below holds a
  // single "m.step".
  Tween t = Journaled(Tweens::Move(a, {3, 0, 0}, 0).SetLoops(4), "m");
  EXPECT_EQ(a->Position().x, 0);  // nothing happens before the system steps
  world.Frame(kFrame);
  EXPECT_EQ(a->Position().x, 3);
  EXPECT_EQ(Take(), (Lines{"m.start", "m.step", "m.complete", "m.kill"}));
}

TEST_F(PlaybackTest, TweensStartedFromACallbackBeginWithTheNextStep) {
  Transform* a = MakeObject();
  // Declared outside the callback so that the handle outlives it and can be checked after the
  // frame.
  Tween second;
  Tweens::MoveX(a, 1, 0.125f).SetEase(Ease::Linear).OnComplete([&] {
    second = Tweens::MoveX(a, 0, 0.25f).SetEase(Ease::Linear);
  });
  world.Frame(kFrame);
  // The new tween is alive but must not advance in the frame that created it, or x would already
  // be below 1. In the next frame it covers half of its 0.25 s, from 1 down to 0.5.
  EXPECT_EQ(a->Position().x, 1);
  EXPECT_TRUE(second.IsActive());
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(a->Position().x, 0.5f);
}

// The target decides which world steps the tween. Frames of the fixture's world leave it still and
// its system holds nothing, while one frame of the other world covers 0.125 of 0.25 s.
TEST_F(PlaybackTest, TweensOfAnObjectRunOnItsOwnWorld) {
  World other(9);  // not the current one
  Transform* far = other.CreateGameObject("Far")->transform();
  Tween t = Tweens::MoveX(far, 1, 0.25f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(far->Position().x, 0);
  EXPECT_EQ(Tweener().ActiveCount(), 0u);
  other.Frame(kFrame);
  EXPECT_FLOAT_EQ(far->Position().x, 0.5f);
}

TEST_F(PlaybackTest, BadInputIsRefusedWithAClearLine) {
  LogCapture log;
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
  EXPECT_TRUE(log.Contains("[Tweens] Move: no transform"));
  EXPECT_FALSE(Tweens::Fade(nullptr, 0, 1).IsActive());
  // The object is valid here, so the empty point list is the only reason to refuse.
  EXPECT_FALSE(Tweens::Path(MakeObject(), {}, 1).IsActive());
  EXPECT_TRUE(log.Contains("[Tweens] Path: no points"));
  EXPECT_FALSE(Tweens::DelayedCall(1, nullptr).IsActive());
  Tween empty;  // a handle to nothing: every call is safe
  // FAIL() sits in the callback so that the test breaks if a handle to nothing ever runs it.
  empty.SetEase(Ease::OutBack).SetLoops(2).OnComplete([] { FAIL(); }).Kill(true);
  empty.Complete();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0);
}

// A plain TEST, because the fixture would create a World of its own. The ASSERT stops the test at
// once if a current world exists, since the checks after it depend on there being none. A delayed
// call has no target to take a world from, so it is refused.
TEST(PlaybackNoWorldTest, WithoutAWorldNothingStarts) {
  LogCapture log;
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_FALSE(Tweens::DelayedCall(1, [] {}).IsActive());
  EXPECT_TRUE(log.Contains("DelayedCall: no current World"));
  EXPECT_EQ(Tweens::KillAll(), 0);
}

}  // namespace
}  // namespace tweentest
