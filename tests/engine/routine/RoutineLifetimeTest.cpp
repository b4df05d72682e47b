// How routines end: with their owner, when stopped, from inside themselves, on failure.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"

using namespace engine;

namespace {

// Most tests here count frames, so the length of the step matters little beyond being well under
// the 100 seconds awaited in the teardown test.
constexpr float kStep = 1.0f / 60.0f;
using Lines = std::vector<std::string>;

class Host : public Component {
 public:
  // Set after AddComponent has returned. It may stay null, as in the teardown test, and then the
  // host writes nothing.
  Lines* journal = nullptr;

 protected:
  void OnDisable() override {
    if (journal) journal->push_back(gameObject()->name() + ".OnDisable");
  }
  void OnDestroy() override {
    if (journal) journal->push_back(gameObject()->name() + ".OnDestroy");
  }
};
ENGINE_COMPONENT(Host);

// A local of a routine: its destructor shows that the routine's frame was really destroyed.
struct FrameGuard {
  // Written to from the destructor, so the journal must outlive the routine's frame.
  Lines* journal;
  std::string name;
  ~FrameGuard() { journal->push_back(name + ".frameGone"); }
};

// Root/A and B, each with a Host, and a journal of what happened.
struct Stage {
  Stage() : routines(RoutineSystem::Of(world)) {
    root = world.CreateGameObject("Root");
    a = MakeHost("A", root->transform());
    // B has no parent, so switching Root off reaches A and leaves B's routines running.
    b = MakeHost("B", nullptr);
  }
  Host* MakeHost(const char* name, Transform* parent) {
    auto* h = world.CreateGameObject(name, parent)->AddComponent<Host>();
    h->journal = &journal;
    return h;
  }
  // Writes "<name>.<frame>" every frame until ended.
  Routine Ticker(std::string name) {
    // The name is taken by value and so lives in the coroutine frame; a reference to the caller's
    // temporary would dangle after the first wait.
    FrameGuard guard{&journal, name};
    for (;;) {
      // Waiting comes before writing: starting a ticker leaves no line, and one started before the
      // first frame begins with "<name>.1".
      co_await NextFrame{};
      journal.push_back(name + "." + std::to_string(world.time.frameCount));
    }
  }
  // Leaves the journal empty, so the next Take shows just what happened since this one.
  Lines Take() { return std::exchange(journal, {}); }

  // Must stay ahead of world. Members are destroyed in reverse order, and routines still running
  // when the world goes write their last line here through FrameGuard.
  Lines journal;
  World world;
  RoutineSystem& routines;
  GameObject* root;
  Host* a;
  Host* b;
};

// Deriving from Stage gives the tests its members by plain name, with a new stage for each test.
class RoutineLifetimeTest : public ::testing::Test, public Stage {};

struct EndCase {
  const char* name;
  // Gets a1's handle because StopOne needs a single routine; the other cases ignore it.
  std::function<void(Stage&, RoutineHandle a1)> act;
  Lines expected;  // the journal from the action through two more frames
  size_t running;  // routines left once A's object is back in the world, where it still exists
};

// Found by GoogleTest through argument lookup, so a failing case is printed by its name and not as
// raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Frame 1 has passed before the action, so the entries that follow carry 2 and 3. Destroy takes
// effect at the end of frame 2, hence "b1.2" ahead of A's lines. The order then differs: with the
// whole object gone the frames end between OnDisable and OnDestroy, with just the component gone
// they end after both.
const EndCase kEndCases[] = {
    {"DeactivatingTheObject", [](Stage& t, RoutineHandle) { t.a->gameObject()->SetActive(false); },
     {"A.OnDisable", "a1.frameGone", "a2.frameGone", "b1.2", "b1.3"}, 1},
    {"DeactivatingAParent", [](Stage& t, RoutineHandle) { t.root->SetActive(false); },
     {"A.OnDisable", "a1.frameGone", "a2.frameGone", "b1.2", "b1.3"}, 1},
    // Skipped from the Destroy call on, ended when the object really goes at the frame's end.
    {"DestroyingTheObject", [](Stage& t, RoutineHandle) { t.world.Destroy(t.a->gameObject()); },
     {"b1.2", "A.OnDisable", "a1.frameGone", "a2.frameGone", "A.OnDestroy", "b1.3"}, 1},
    {"DestroyingTheComponent", [](Stage& t, RoutineHandle) { t.world.Destroy(t.a); },
     {"b1.2", "A.OnDisable", "A.OnDestroy", "a1.frameGone", "a2.frameGone", "b1.3"}, 1},
    // Like the genre's engines: a disabled component keeps its routines.
    {"DisablingTheComponentKeepsThem", [](Stage& t, RoutineHandle) { t.a->SetEnabled(false); },
     {"A.OnDisable", "a1.2", "a2.2", "b1.2", "a1.3", "a2.3", "b1.3"}, 3},
    {"StopOne", [](Stage&, RoutineHandle a1) { StopRoutine(a1); },
     {"a1.frameGone", "a2.2", "b1.2", "a2.3", "b1.3"}, 2},
    {"StopAllOfOneOwner", [](Stage& t, RoutineHandle) { StopAllRoutines(t.a); },
     {"a1.frameGone", "a2.frameGone", "b1.2", "b1.3"}, 1},
};

class RoutineEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RoutineEnds, OnlyTheAffectedRoutinesEnd) {
  Stage t;
  const RoutineHandle a1 = StartRoutine(t.a, t.Ticker("a1"));
  StartRoutine(t.a, t.Ticker("a2"));
  StartRoutine(t.b, t.Ticker("b1"));
  t.world.Frame(kStep);
  // Proves that the three run before the action, and that a pass resumes them in the order they
  // were started.
  EXPECT_EQ(t.Take(), (Lines{"a1.1", "a2.1", "b1.1"}));
  GetParam().act(t, a1);
  t.world.Frame(kStep);
  t.world.Frame(kStep);
  EXPECT_EQ(t.Take(), GetParam().expected);
  // Once ended they stay ended, even when the object comes back.
  if (Transform* at = t.root->transform()->Find("A")) {
    // Both switches are needed: one case turned off Root, another A itself. If A was destroyed,
    // Find gives null and this part is skipped.
    t.root->SetActive(true);
    at->gameObject()->SetActive(true);
    t.world.Frame(kStep);
  }
  EXPECT_EQ(t.routines.RunningCount(), GetParam().running);
}

// The case names become part of the test names, so they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineLifetimeTest, StartRunsToTheFirstWaitAndRefusesInactiveOwners) {
  bool ran = false;
  // Captures of a coroutine lambda live in the closure and not in the coroutine frame, so the
  // closure has to last as long as the routine runs.
  const RoutineHandle h = StartRoutine(a, [&]() -> Routine {
    journal.push_back("first");
    co_await NextFrame{};
    journal.push_back("second");
  });
  // No frame has run yet: the start itself carries the routine to its first wait.
  EXPECT_EQ(Take(), Lines{"first"});
  EXPECT_TRUE(routines.IsRunning(h));

  // A stays switched on itself; being inactive through its parent is enough to be refused.
  root->SetActive(false);
  LogCapture log;
  const RoutineHandle refused = StartRoutine(a, [&]() -> Routine {
    ran = true;
    co_return;
  });
  EXPECT_FALSE(ran);
  // Serial 0 marks the handle of a start that was refused.
  EXPECT_EQ(refused.serial, 0u);
  EXPECT_TRUE(log.Contains("'Root/A'")) << log.Joined();
  EXPECT_EQ(routines.RunningCount(), 0u);  // the first one ended with the deactivation
}

TEST_F(RoutineLifetimeTest, HandlesStaySafeAfterTheirRoutineEndedAndTheSlotIsReused) {
  // Ends by itself in the next frame, which frees its slot for the second routine.
  const RoutineHandle first = StartRoutine(a, []() -> Routine { co_await NextFrame{}; });
  world.Frame(kStep);
  EXPECT_FALSE(routines.IsRunning(first));
  const RoutineHandle second = StartRoutine(a, Ticker("second"));
  EXPECT_EQ(second.slot, first.slot);  // the slot is reused...
  StopRoutine(first);                  // ...but the old handle does not reach the new routine
  EXPECT_TRUE(routines.IsRunning(second));
  StopRoutine(second);
  // Stopping an ended routine again does nothing: the journal below has a single
  // "second.frameGone".
  StopRoutine(second);
  EXPECT_FALSE(routines.IsRunning(second));
  EXPECT_EQ(Take(), Lines{"second.frameGone"});
}

TEST_F(RoutineLifetimeTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  // Filled in when StartRoutine returns, which is at the routine's first wait. A StopRoutine(self)
  // ahead of that wait would still see the empty handle.
  RoutineHandle self;
  self = StartRoutine(a, [&]() -> Routine {
    FrameGuard guard{&journal, "self"};
    co_await NextFrame{};
    StopRoutine(self);
    // The routine already counts as stopped while its own code is still running; its frame goes at
    // the wait that follows.
    journal.push_back(IsRoutineRunning(self) ? "still running" : "stopped");
    co_await NextFrame{};
    journal.push_back("after the wait");
  });
  world.Frame(kStep);
  world.Frame(kStep);
  EXPECT_EQ(Take(), (Lines{"stopped", "self.frameGone"}));
  EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutineLifetimeTest, StoppingOthersDuringAPassSkipsThemAtOnce) {
  // "killer" runs first in the pass and stops everything of A, itself and a later one included.
  StartRoutine(a, [&]() -> Routine {
    co_await NextFrame{};
    journal.push_back("killer");
    // "later" was due in this same pass, yet its frame goes at once and no "later.1" appears. The
    // killer is in the middle of running, so it goes on to its next wait and ends there.
    StopAllRoutines(a);
    co_await NextFrame{};
    journal.push_back("killer again");
  });
  StartRoutine(a, Ticker("later"));
  StartRoutine(b, Ticker("other"));
  world.Frame(kStep);
  world.Frame(kStep);
  EXPECT_EQ(Take(), (Lines{"killer", "later.frameGone", "other.1", "other.2"}));
}

TEST_F(RoutineLifetimeTest, RoutinesStartedDuringAPassRunAtOnceAndWaitTheirTurn) {
  StartRoutine(a, [&]() -> Routine {
    co_await NextFrame{};
    journal.push_back("parent");
    // The child runs to its first wait inside this call and then control returns here. A ticker
    // writes nothing before that wait, so the parent's two lines stay together.
    StartRoutine(b, Ticker("child"));
    journal.push_back("parent goes on");
  });
  world.Frame(kStep);
  world.Frame(kStep);
  // The child waits for frame 2: it is not resumed again in the pass that started it.
  EXPECT_EQ(Take(), (Lines{"parent", "parent goes on", "child.2"}));
}

TEST_F(RoutineLifetimeTest, ARoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
  StartRoutine(a, [&]() -> Routine {
    FrameGuard guard{&journal, "r"};
    co_await NextFrame{};
    // OnDisable runs inside this call and is journaled first. The routine's own frame cannot be
    // destroyed under running code, so it lasts until the next wait.
    a->gameObject()->SetActive(false);
    journal.push_back("goes on to its wait");
    co_await NextFrame{};
    journal.push_back("never");
  });
  world.Frame(kStep);
  world.Frame(kStep);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "goes on to its wait", "r.frameGone"}));
}

TEST_F(RoutineLifetimeTest, ARoutineThatDestroysItsOwnerIsNotResumedAgain) {
  StartRoutine(a, [&]() -> Routine {
    FrameGuard guard{&journal, "r"};
    co_await NextFrame{};
    world.Destroy(a->gameObject());
    co_await EndOfFrame{};  // this very frame, but the owner is on its way out
    journal.push_back("never");
  });
  world.Frame(kStep);
  // The frame goes between the two callbacks, the same order as in the DestroyingTheObject case.
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "r.frameGone", "A.OnDestroy"}));
  world.Frame(kStep);
  EXPECT_EQ(Take(), Lines{});
  EXPECT_EQ(routines.RunningCount(), 0u);
}

// A reference parameter of a coroutine is kept as a reference, so the caller's journal must
// outlive the wait.
Routine Failing(Lines& journal) {
  FrameGuard guard{&journal, "child"};
  co_await NextFrame{};
  throw std::runtime_error("the tank is gone");
}

TEST_F(RoutineLifetimeTest, AnExceptionEndsTheWholeRoutineWithALogLine) {
  LogCapture log;
  const RoutineHandle h = StartRoutine(a, [&]() -> Routine {
    FrameGuard guard{&journal, "parent"};
    // The exception passes through this co_await into the parent, so the child's frame goes first
    // and "never" is not reached.
    co_await Failing(journal);
    journal.push_back("never");
  });
  StartRoutine(b, Ticker("other"));
  world.Frame(kStep);
  world.Frame(kStep);
  EXPECT_FALSE(routines.IsRunning(h));
  // B's routine still gets its turn in the pass where A's failed: "other.1" is there.
  EXPECT_EQ(Take(), (Lines{"child.frameGone", "parent.frameGone", "other.1", "other.2"}));
  // One line for the whole chain, not one for the child and another for the parent.
  EXPECT_EQ(log.Count("ended on an exception: the tank is gone"), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("Host on 'Root/A'")) << log.Joined();
}

TEST_F(RoutineLifetimeTest, StoppingAParentEndsItsNestedChildAndWakesItsWaiters) {
  auto parent = [&]() -> Routine {
    FrameGuard guard{&journal, "parent"};
    // A ticker has no end of its own, so the parent stays at this wait until it is stopped.
    co_await Ticker("child");
  };
  const RoutineHandle p = StartRoutine(a, parent);
  // The waiter belongs to B and takes the handle by value, so it depends neither on A's routines
  // nor on the local p.
  StartRoutine(b, [&, p]() -> Routine {
    co_await Wait(p);
    journal.push_back("waiter goes on at " + std::to_string(world.time.frameCount));
  });
  world.Frame(kStep);
  StopRoutine(p);
  world.Frame(kStep);
  // Frames go from the inside out. The stop falls between two frames, and the waiter goes on in
  // the next one, frame 2.
  EXPECT_EQ(Take(), (Lines{"child.1", "child.frameGone", "parent.frameGone", "waiter goes on at 2"}));
}

TEST(RoutineTeardown, TheWorldEndsWhatIsStillRunning) {
  // Declared outside the block because the guard writes to it while the world is being destroyed.
  Lines journal;
  {
    World world;
    auto* h = world.CreateGameObject("A")->AddComponent<Host>();
    StartRoutine(h, [&]() -> Routine {
      FrameGuard guard{&journal, "r"};
      co_await Seconds{100};
    });
    world.Frame(kStep);
  }
  EXPECT_EQ(journal, Lines{"r.frameGone"});
}

}  // namespace
