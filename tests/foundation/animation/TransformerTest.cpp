// The motion vocabulary: one motion per kind at a time, and the graphic's pulses.
#include <algorithm>
#include <functional>
#include <optional>

#include "TransformerFixture.h"
#include "engine/core/Log.h"

namespace motiontest {
namespace {

class TransformerTest : public TransformerFixture {};

using Action = std::function<void(Stage&)>;

struct ReplaceCase {
  const char* name;
  Action first;   // at 0
  Action second;  // a third of a second later
  // The whole journal in order, so a killed motion that still finishes fails the case. The
  // optional values below are checked only when set.
  Lines finished;
  std::optional<Vector3> endPosition;
  std::optional<float> endGraphicScale;
  std::optional<Vector3> endEuler;
};

// The last two cases depend on timing. A 0.3 s move started at 0.33 s ends at 0.63 s, and its
// pulse kills the scale tween before that tween's end at 1 s. The other way round, the scale
// finishes at 0.63 s and the move at 1 s, whose pulse then brings the graphic back from 3 to 1.
const ReplaceCase kReplaceCases[] = {
    {"world move, then a jump: only the jump finishes",
     [](Stage& f) { f.mover->WorldMove({6, 0, 0}, 1, f.Note("first")); },
     [](Stage& f) { f.mover->Jump({0, 0, 4}, 0.3f, 1, f.Note("second")); },
     {"second"}, Vector3(0, 0, 4), 1.0f, std::nullopt},
    {"jump, then a world move",
     [](Stage& f) { f.mover->Jump({6, 0, 0}, 1, 2, f.Note("first")); },
     [](Stage& f) { f.mover->WorldMove({0, 0, 4}, 0.3f, f.Note("second")); },
     {"second"}, Vector3(0, 0, 4), 1.0f, std::nullopt},
    {"local jump, then placed at once",
     [](Stage& f) { f.mover->LocalJump({6, 0, 0}, 1, 2, f.Note("first")); },
     [](Stage& f) { f.mover->SetLocalPosition({0, 3, 0}); },
     {}, Vector3(0, 3, 0), std::nullopt, std::nullopt},
    {"scale, then an impress pulse",
     [](Stage& f) { f.mover->Scale(3, 1, f.Note("first")); },
     [](Stage& f) { f.mover->ImpressScale(); },
     {}, std::nullopt, 1.0f, std::nullopt},
    {"scale, then a jump's pulse",
     [](Stage& f) { f.mover->Scale(3, 1, f.Note("first")); },
     [](Stage& f) { f.mover->Jump({1, 0, 0}, 0.3f, 1, f.Note("second")); },
     {"second"}, Vector3(1, 0, 0), 1.0f, std::nullopt},
    {"scale, then scale up",
     [](Stage& f) { f.mover->Scale(3, 1, f.Note("first")); },
     [](Stage& f) { f.mover->ScaleUp(); },
     {}, std::nullopt, 1.0f, std::nullopt},
    {"world rotation, then a local one",
     [](Stage& f) { f.mover->WorldRotate({0, 90, 0}, 1); },
     [](Stage& f) { f.mover->LocalRotate({45, 0, 0}, 0.3f); },
     {}, std::nullopt, std::nullopt, Vector3(45, 0, 0)},
    // Other kinds run alongside.
    {"world move, then a rotation: both end",
     [](Stage& f) { f.mover->WorldMove({6, 0, 0}, 1, f.Note("first")); },
     [](Stage& f) { f.mover->WorldRotate({0, 90, 0}, 0.3f); },
     {"first"}, Vector3(6, 0, 0), 1.0f, Vector3(0, 90, 0)},
    {"scale, then a world move: both finish",
     [](Stage& f) { f.mover->Scale(3, 1, f.Note("first")); },
     [](Stage& f) { f.mover->WorldMove({0, 0, 4}, 0.3f, f.Note("second")); },
     // The move's own pulse at its end replaces the scale tween.
     {"second"}, Vector3(0, 0, 4), 1.0f, std::nullopt},
    {"world move, then a scale: both finish",
     [](Stage& f) { f.mover->WorldMove({6, 0, 0}, 1, f.Note("first")); },
     [](Stage& f) { f.mover->Scale(3, 0.3f, f.Note("second")); },
     {"second", "first"}, Vector3(6, 0, 0), 1.0f, std::nullopt},
};

TEST(TransformerReplaceTest, ANewMotionKillsTheRunningOneOfItsKindWithoutFinishingIt) {
  for (const ReplaceCase& c : kReplaceCases) {
    SCOPED_TRACE(c.name);
    Stage f;
    c.first(f);
    // A third of a second. Each first motion lasts 1 s, so it is still running when the second one
    // starts.
    f.Frames(20);
    c.second(f);
    // Two seconds is enough for a first motion that was not killed to reach its end and show up in
    // the journal.
    f.Frames(120);
    EXPECT_EQ(f.journal, c.finished);
    if (c.endPosition) {
      EXPECT_LT(glm::distance(f.Position(), *c.endPosition), 1e-4f);
    }
    if (c.endGraphicScale) {
      EXPECT_NEAR(f.GraphicScale(), *c.endGraphicScale, 1e-4f);
    }
    if (c.endEuler) {
      // Compares the angle between the rotations, since different Euler triples can describe the
      // same one.
      EXPECT_LT(math::Angle(f.mover->transform()->Rotation(), math::Euler(*c.endEuler)), 0.01f);
    }
  }
}

// The graphic's scale, sampled every frame from the call on.
struct ScaleTrack {
  float peak = 0, peakAt = 0;
  float first = 0;     // after the first frame
  float settledAt = 0;  // from here on it stays at 1
  float finishedAt = -1;
};

struct PulseCase {
  const char* name;
  float startScale;
  std::function<void(Stage&, TransformerR::Finish)> start;
  // Seconds from the call. A finishedAt of -1 means that no finish time is checked.
  float peak, peakAt, settledAt, finishedAt;
};

// A move's pulse starts when the move ends: after 0.3 s of moving, the impress peak at 0.1 falls
// at 0.4 and its end at 0.6. The finish callback comes at 0.3, with the move and not with the
// pulse.
const PulseCase kPulses[] = {
    {"jump of 0.3 s: 1.2 at 0.15, back at 1 when it lands", 1,
     [](Stage& f, TransformerR::Finish done) { f.mover->Jump({3, 0, 0}, 0.3f, 2, done); }, 1.2f, 0.15f,
     0.3f, 0.3f},
    {"jump pulses relative to 1 from a small graphic", 0.5f,
     [](Stage& f, TransformerR::Finish done) { f.mover->Jump({3, 0, 0}, 0.3f, 2, done); }, 1.2f, 0.15f,
     0.3f, 0.3f},
    {"impress pulse: 1.2 at 0.1, 1 at 0.3", 1,
     [](Stage& f, TransformerR::Finish) { f.mover->ImpressScale(); }, 1.2f, 0.1f, 0.3f, -1},
    {"world move ends with an impress pulse", 1,
     [](Stage& f, TransformerR::Finish done) { f.mover->WorldMove({3, 0, 0}, 0.3f, done); }, 1.2f, 0.4f,
     0.6f, 0.3f},
    {"local move ends with an impress pulse", 1,
     [](Stage& f, TransformerR::Finish) { f.mover->LocalMove({3, 0, 0}, 0.3f); }, 1.2f, 0.4f, 0.6f, -1},
    {"scale up from nothing over 0.5 s", 1, [](Stage& f, TransformerR::Finish) { f.mover->ScaleUp(); },
     1.0f, 0.5f, 0.5f, -1},
};

TEST(TransformerPulseTest, GraphicPulsesFollowTheirTimings) {
  for (const PulseCase& c : kPulses) {
    SCOPED_TRACE(c.name);
    Stage f;
    // Set before the motion starts, because the pulse takes its starting value from the graphic.
    f.graphic->SetLocalScale(Vector3(c.startScale));
    ScaleTrack track;
    const float t0 = f.world.time.time;
    c.start(f, [&] { track.finishedAt = f.world.time.time - t0; });
    // One second, past the latest settling time of 0.6, so a scale that leaves 1 again afterwards
    // is noticed.
    for (int i = 0; i < 60; ++i) {
      f.Frames(1);
      const float s = f.GraphicScale(), t = f.world.time.time - t0;
      if (i == 0) track.first = s;
      // The small margin keeps peakAt at the first frame of the peak; rounding noise on a level
      // stretch would otherwise push it later.
      if (s > track.peak + 1e-6f) track.peak = s, track.peakAt = t;
      // Overwritten by each frame that is off 1, so it ends up one step after the last of them:
      // last off at 0.283, settled at 0.3. Passing through 1 on the way from 0.5 to 1.2 therefore
      // does not count as settling.
      if (std::abs(s - 1) > 1e-4f) track.settledAt = t + kStep;
    }
    EXPECT_NEAR(track.peak, c.peak, 1e-3f);
    // The scale is seen only once a frame, so times can be off by a frame and a little rounding.
    EXPECT_NEAR(track.peakAt, c.peakAt, 1.5f * kStep);
    EXPECT_NEAR(track.settledAt, c.settledAt, 1.5f * kStep);
    if (c.finishedAt >= 0) {
      EXPECT_NEAR(track.finishedAt, c.finishedAt, 1.5f * kStep);
    }
    // Pulses start from the scale the graphic has, not from 1.
    if (c.startScale != 1) {
      EXPECT_LT(track.first, 0.6f);
    }
    EXPECT_EQ(f.mover->transform()->LocalScale(), Vector3(1.0f));  // the object's own scale is left alone
  }
}

TEST_F(TransformerTest, JumpArcsToForceHeightAndLandsWhenItsPulseEnds) {
  float top = 0;
  bool landed = false;
  mover->Jump({3, 0, 0}, 0.5f, 2, [&] { landed = true; });
  // The time limit ends the loop if the jump never lands; the check on landed then fails.
  while (!landed && world.time.time < 2) {
    Frames(1);
    top = std::max(top, Position().y);
  }
  EXPECT_TRUE(landed);
  EXPECT_NEAR(top, 2, 0.02f);
  EXPECT_LT(glm::distance(Position(), Vector3(3, 0, 0)), 1e-4f);
  // No frame has run since the landing, so the pulse must be over in that same frame.
  EXPECT_NEAR(GraphicScale(), 1, 1e-4f);
}

TEST_F(TransformerTest, ImpressTwiceRestartsFromTheCurrentScale) {
  mover->ImpressScale();
  // About 0.067 s, short of the peak at 0.1. The two asserts make sure that the restart really
  // happens partway up, or the rest would prove nothing.
  Frames(4);
  const float midway = GraphicScale();
  ASSERT_GT(midway, 1.05f);
  ASSERT_LT(midway, 1.2f);
  mover->ImpressScale();
  float lowest = 10, peak = 0;
  for (int i = 0; i < 6; ++i) {  // the rise of the new pulse
    Frames(1);
    lowest = std::min(lowest, GraphicScale());
    peak = std::max(peak, GraphicScale());
  }
  EXPECT_GE(lowest, midway - 1e-4f);  // no drop back to 1 on the restart
  EXPECT_NEAR(peak, 1.2f, 1e-3f);
  // With the six frames above this makes 0.3 s, the full length of the second pulse.
  Frames(12);
  EXPECT_NEAR(GraphicScale(), 1, 1e-4f);
}

TEST_F(TransformerTest, MotionsRunOnGameTime) {
  world.time.timeScale = 0;
  mover->WorldMove({3, 0, 0}, 0.3f, Note("moved"));
  mover->ImpressScale();
  // Frames still run, but game time stands still, so nothing may move even slightly; hence the
  // exact comparisons.
  Frames(60);
  EXPECT_EQ(Position(), Vector3(0.0f));
  EXPECT_EQ(GraphicScale(), 1);
  world.time.timeScale = 1;
  // A third of a second, just past the move's 0.3 s. The single line in the journal shows that the
  // paused frames counted for nothing.
  Frames(20);
  EXPECT_EQ(journal, Lines{"moved"});
}

TEST_F(TransformerTest, RemovingTheHelperStopsItsMotionsWithoutFinishing) {
  mover->Jump({6, 0, 0}, 1, 2, Note("jump"));
  mover->WorldRotate({0, 90, 0}, 1);
  Frames(20);
  // Only the component is destroyed. The item lives on, but its transform has to be fetched first,
  // and Position() can't be used afterwards because it goes through mover.
  Transform* item = mover->transform();
  world.Destroy(mover);
  mover = nullptr;
  // The removal gets a frame to take effect before the resting values are recorded.
  Frames(1);
  const Vector3 where = item->Position();
  const Quaternion turned = item->Rotation();
  const float scale = GraphicScale();
  // One and a half seconds, longer than either motion had left.
  Frames(90);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(item->Position(), where);
  EXPECT_EQ(item->Rotation(), turned);
  EXPECT_EQ(GraphicScale(), scale);
}

TEST_F(TransformerTest, WithoutAGraphicPositionsStillMoveAndScaleStillCallsBack) {
  mover->graphic = nullptr;
  LogCapture log;
  mover->Jump({2, 0, 0}, 0.3f, 1, Note("jumped"));
  mover->ImpressScale();
  mover->Scale(2, 0.5f, Note("scaled"));
  Frames(60);
  // The order matters: a Scale that called back at once for want of a graphic would put "scaled"
  // first. It has to come after the 0.3 s jump.
  EXPECT_EQ(journal, (Lines{"jumped", "scaled"}));
  EXPECT_LT(glm::distance(Position(), Vector3(2, 0, 0)), 1e-4f);
  // Once for the whole helper, although several of the calls above would have used the graphic.
  EXPECT_EQ(log.Count("[TransformerR] Item: no graphic"), 1u);
}

}  // namespace
}  // namespace motiontest
