// Routines stopped where they wait must release what their frames own exactly once, however deep
// they are nested (a world's teardown, a deactivation, a stop).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"

using namespace engine;

namespace {

class Owner : public Component {};

// The by-value parameter is a copy held by the coroutine frame, so use_count shows whether that
// frame still exists.
Routine WaitOn(std::shared_ptr<int> keep) {
  int* raw = keep.get();  // predicates hold no owners
  co_await Until{[raw] { return *raw > 5; }};
}
Routine Middle(std::shared_ptr<int> keep) { co_await WaitOn(keep); }
// At depth 3 the two copies here, Middle's and WaitOn's make four owners besides the test's own.
Routine Outer(std::shared_ptr<int> keep) {
  auto local = keep;
  co_await Middle(keep);
  co_await Seconds{1};
}

enum class Ending { Teardown, Deactivate, StopAll };

TEST(RoutineTeardownTest, FramesStoppedMidWaitReleaseWhatTheyOwnOnce) {
  for (Ending ending : {Ending::Teardown, Ending::Deactivate, Ending::StopAll})
    for (int depth : {1, 2, 3}) {
      auto keep = std::make_shared<int>(0);
      {
        World w;
        RoutineSystem::Of(w);
        auto* o = w.CreateGameObject("A")->AddComponent<Owner>();
        if (depth == 1) StartRoutine(o, WaitOn(keep));
        if (depth == 2) StartRoutine(o, Middle(keep));
        if (depth == 3) StartRoutine(o, Outer(keep));
        w.Frame(1.0f / 60.0f);
        // Makes sure the frames do hold copies; otherwise the checks for 1 would prove nothing.
        EXPECT_GT(keep.use_count(), 1);
        if (ending == Ending::Deactivate) o->gameObject()->SetActive(false);
        if (ending == Ending::StopAll) StopAllRoutines(o);
        // Deactivating and stopping have to release the frames while the world is still alive;
        // teardown is checked after the block.
        if (ending != Ending::Teardown) {
          EXPECT_EQ(keep.use_count(), 1) << "depth " << depth;
        }
      }
      EXPECT_EQ(keep.use_count(), 1) << "depth " << depth;
    }
}

TEST(RoutineTeardownTest, ANestedRoutineThatEndsHandsBackToItsParent) {
  World w;
  RoutineSystem::Of(w);
  auto* o = w.CreateGameObject("A")->AddComponent<Owner>();
  auto keep = std::make_shared<int>(0);
  bool after = false;
  // The lambda is called on the spot and its closure ends with the statement, so it captures
  // nothing and takes parameters, which are kept in the frame.
  StartRoutine(o, [](std::shared_ptr<int> k, bool* done) -> Routine {
    co_await Middle(k);
    *done = true;
  }(keep, &after));
  w.Frame(1.0f / 60.0f);
  *keep = 6;
  // With the value at 6, 6 > 5 ends the wait, and WaitOn, Middle and the lambda finish within this
  // one frame.
  w.Frame(1.0f / 60.0f);
  EXPECT_TRUE(after);
  EXPECT_EQ(keep.use_count(), 1);
}

}  // namespace
