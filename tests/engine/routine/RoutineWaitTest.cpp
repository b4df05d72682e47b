// When each kind of wait lets a routine go on: frame and phase, at the headless step of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Moves a phase marker with the component callbacks, so a routine can tell where in the frame
// it was resumed.
class PhaseProbe : public Component {
 public:
  std::string phase = "outside";

 protected:
  void FixedUpdate() override { phase = "fixed"; }
  void Update() override { phase = "update"; }
  void LateUpdate() override { phase = "late"; }
};
ENGINE_COMPONENT(PhaseProbe);

struct Resumed {
  int64_t frame = -1;
  std::string phase = "never";
  bool operator==(const Resumed&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Resumed& r) {
  return o << "{frame " << r.frame << ", " << r.phase << "}";
}

struct Context {
  World& world;
  PhaseProbe* probe;
  Resumed resumed;
  void Mark() { resumed = {world.time.frameCount, probe->phase}; }
};

Routine TwoFrames() {
  co_await NextFrame{};
  co_await NextFrame{};
}

Routine Nested(Context& c) {
  co_await TwoFrames();
  c.Mark();
}

Routine WaitsForAnother(Context& c) {
  const RoutineHandle other = StartRoutine(c.probe, []() -> Routine { co_await Seconds{0.1f}; });
  co_await Wait(other);
  c.Mark();
}

struct WaitCase {
  const char* name;
  float timeScale;
  std::function<Routine(Context&)> body;
  Resumed expected;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

const WaitCase kWaitCases[] = {
    {"Seconds", 1, [](Context& c) -> Routine { co_await Seconds{1}; c.Mark(); }, {60, "update"}},
    {"SecondsFollowTimeScale", 2, [](Context& c) -> Routine { co_await Seconds{1}; c.Mark(); }, {30, "update"}},
    {"SecondsHeldByTimeScaleZero", 0, [](Context& c) -> Routine { co_await Seconds{0.5f}; c.Mark(); }, {}},
    {"ZeroSecondsTakeOneFrame", 1, [](Context& c) -> Routine { co_await Seconds{0}; c.Mark(); }, {1, "update"}},
    {"RealSecondsRunAtTimeScaleZero", 0, [](Context& c) -> Routine { co_await RealSeconds{0.5f}; c.Mark(); },
     {30, "update"}},
    {"NextFrame", 1, [](Context& c) -> Routine { co_await NextFrame{}; c.Mark(); }, {1, "update"}},
    {"EndOfFrameComesAfterLateUpdate", 1, [](Context& c) -> Routine { co_await EndOfFrame{}; c.Mark(); },
     {1, "late"}},
    // 1/60 s frames and 0.02 s steps: the first fixed step falls in frame 2.
    {"FixedStep", 1, [](Context& c) -> Routine { co_await FixedStep{}; c.Mark(); }, {2, "fixed"}},
    {"Until", 1,
     [](Context& c) -> Routine {
       co_await Until{[&c] { return c.world.time.frameCount >= 5; }};
       c.Mark();
     },
     {5, "update"}},
    {"UntilAlreadyTrueGoesOnAtOnce", 1,
     [](Context& c) -> Routine {
       co_await Until{[] { return true; }};
       c.Mark();
     },
     {0, "outside"}},
    {"While", 1,
     [](Context& c) -> Routine {
       co_await While{[&c] { return c.world.time.frameCount < 5; }};
       c.Mark();
     },
     {5, "update"}},
    {"NestedRoutineRunsToItsEnd", 1, Nested, {2, "update"}},
    // The other routine is later in the list and ends in the same pass: still this frame.
    {"WaitForAnotherRoutine", 1, WaitsForAnother, {6, "update"}},
};

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesAtTheExpectedFrameAndPhase) {
  const WaitCase& wc = GetParam();
  World world;
  RoutineSystem& routines = RoutineSystem::Of(world);
  world.time.timeScale = wc.timeScale;
  auto* probe = world.CreateGameObject("Probe")->AddComponent<PhaseProbe>();
  Context c{world, probe, {}};
  const RoutineHandle h = StartRoutine(probe, wc.body(c));
  for (int frame = 0; frame < 120 && c.resumed.frame < 0; ++frame) world.Frame(kStep);
  EXPECT_EQ(c.resumed, wc.expected);
  EXPECT_EQ(routines.IsRunning(h), wc.expected.frame < 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A routine that waits in a loop sees every wait start where the previous one ended.
TEST(RoutineWaitSequence, SuccessiveWaitsAddUp) {
  World world;
  auto* probe = world.CreateGameObject("Probe")->AddComponent<PhaseProbe>();
  std::vector<int64_t> frames;
  StartRoutine(probe, [&]() -> Routine {
    co_await Seconds{0.5f};
    frames.push_back(world.time.frameCount);
    co_await NextFrame{};
    frames.push_back(world.time.frameCount);
    co_await EndOfFrame{};
    frames.push_back(world.time.frameCount);
    co_await EndOfFrame{};  // from the end of a frame, the end of the next one
    frames.push_back(world.time.frameCount);
    co_await RealSeconds{0.25f};
    frames.push_back(world.time.frameCount);
  });
  for (int i = 0; i < 80; ++i) world.Frame(kStep);
  EXPECT_EQ(frames, (std::vector<int64_t>{30, 31, 31, 32, 47}));
}

// Starts its routines from inside Update, as game code does.
class Starter : public Component {
 public:
  std::function<void(Starter&)> onFirstUpdate;

 protected:
  void Update() override {
    if (auto f = std::exchange(onFirstUpdate, nullptr)) f(*this);
  }
};
ENGINE_COMPONENT(Starter);

// The frame a wait begins in has passed already: it counts from the next one, even though the
// routine pass of that very frame is still to come.
TEST(RoutineWaitSequence, AWaitBegunInUpdateCountsFromTheNextFrame) {
  World world;
  auto* starter = world.CreateGameObject("Starter")->AddComponent<Starter>();
  std::vector<std::string> seen;
  starter->onFirstUpdate = [&](Starter& s) {
    StartRoutine(&s, [&]() -> Routine {
      co_await Seconds{0.5f};
      seen.push_back("seconds at " + std::to_string(world.time.frameCount));
    });
    StartRoutine(&s, [&]() -> Routine {
      co_await RealSeconds{0.5f};
      seen.push_back("real seconds at " + std::to_string(world.time.frameCount));
    });
    StartRoutine(&s, [&]() -> Routine {
      co_await NextFrame{};
      seen.push_back("next frame at " + std::to_string(world.time.frameCount));
    });
  };
  for (int i = 0; i < 40; ++i) world.Frame(kStep);
  EXPECT_EQ(seen, (std::vector<std::string>{"next frame at 2", "seconds at 31", "real seconds at 31"}));
}

}  // namespace
