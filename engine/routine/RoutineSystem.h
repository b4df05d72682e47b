#pragma once
// RoutineSystem: resumes the routines started on components and ends them with their owner.
#include <concepts>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace detail {

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, Predicate, NextFrame, EndOfFrame, FixedStep, Routine };

// One started routine: its outermost frame, the innermost frame that is waiting, and the wait.
struct RoutineRecord {
  RoutineSystem* system = nullptr;
  Component* owner = nullptr;
  std::coroutine_handle<> top;
  std::coroutine_handle<> leaf;
  uint32_t slot = 0;
  uint32_t serial = 0;
  WaitKind wait = WaitKind::None;
  bool live = false;
  bool running = false;   // being resumed right now: its frame must not be destroyed
  bool stopping = false;  // stop asked while running; ends at its next wait
  bool finished = false;
  bool failed = false;
  int64_t waitFrame = 0;   // the frame the wait began in
  double remaining = 0;    // seconds left of a timed wait
  bool (*check)(void*) = nullptr;
  void* checkContext = nullptr;
  RoutineHandle target;    // the routine waited for
};

}  // namespace detail

class RoutineSystem final : public System {
 public:
  explicit RoutineSystem(World& world);
  ~RoutineSystem() override;
  RoutineSystem(const RoutineSystem&) = delete;
  RoutineSystem& operator=(const RoutineSystem&) = delete;

  // The world's routine system, made, registered as a service and added on first use.
  static RoutineSystem& Of(World& world);

  // Runs the routine at once up to its first wait. Refused (empty handle, one log line) when
  // the owner is missing, destroyed or its object inactive.
  RoutineHandle Start(Component* owner, Routine routine);
  // A routine stopped while it runs (itself, or its owner deactivated from inside it) goes on
  // to its next wait and ends there.
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;
  size_t RunningCount(const Component* owner) const;

  World& world() const { return world_; }

  // Before tweens, so a tween started by a routine moves in the same frame.
  int Order() const override { return 100; }
  void OnFixedStep() override;
  void OnUpdate() override;
  void OnEndOfFrame() override;
  void OnObjectDeactivated(GameObject& g) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  friend struct Seconds;
  friend struct RealSeconds;
  friend struct NextFrame;
  friend struct EndOfFrame;
  friend struct FixedStep;
  friend struct Wait;
  friend struct Routine::FinalAwaiter;
  friend bool detail::SuspendOnPredicate(Routine::Handle, bool (*)(void*), void*) noexcept;

  using Record = detail::RoutineRecord;
  // The record the awaiting frame runs for, with its wait set up; null when it must not wait.
  Record* BeginWait(Routine::Handle h, detail::WaitKind kind);
  bool Ready(Record& r);  // also counts down timed waits: call once per pass
  void Resume(Record& r);
  void End(Record& r);
  void ResumeListed(std::vector<RoutineHandle>& list, std::vector<RoutineHandle>& scratch, detail::WaitKind kind);
  void Compact();

  World& world_;
  LogChannel log_{"[Routine] "};
  std::deque<Record> slots_;       // stable addresses: frames point at their record
  std::vector<uint32_t> free_;     // slots of ended routines, reusable
  std::vector<uint32_t> active_;   // slots in start order; ended ones are dropped by Compact
  std::vector<RoutineHandle> endOfFrame_, fixedStep_, scratch_;
  std::unordered_map<const Component*, uint32_t> owners_;  // live routines per owner
  uint32_t nextSerial_ = 1;
  size_t live_ = 0;
  uint64_t endedCount_ = 0;
  int busy_ = 0;      // inside a pass or a resume: records are only marked, never dropped
  bool ended_ = false;  // some record ended since the last Compact
};

// Free functions in the voice of game code. They use the owner's world (or the current world
// for handles) and install its routine system on first use.
RoutineHandle StartRoutine(Component* owner, Routine routine);
// A routine-returning callable (a lambda with captures): it is kept alive as long as the
// routine runs, unlike a coroutine lambda's captures.
template <class F>
  requires std::invocable<F&> && std::same_as<std::invoke_result_t<F&>, Routine>
RoutineHandle StartRoutine(Component* owner, F body) {
  return StartRoutine(owner, [](F f) -> Routine { co_await f(); }(std::move(body)));
}
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(const Component* owner);
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace engine
