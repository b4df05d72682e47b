#pragma once
// Routine: a timed sequence as a C++20 coroutine, and the waits it may co_await.
#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class RoutineSystem;

// Names a started routine. Safe to keep and use after the routine has ended: it then reads as
// not running, and stopping it does nothing.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t serial = 0;  // 0: no routine was started
  bool operator==(const RoutineHandle&) const = default;
};

class Routine;

namespace detail {
struct RoutineRecord;
// GCC 12 destroys the temporaries of a co_await expression twice when a routine suspended on it
// is destroyed (a stop, a deactivation). Awaiters are therefore trivially destructible, nested
// frames belong to the system (destroyed deepest first), and the predicates of Until and While
// must be trivially destructible too: capture `this`, raw pointers and plain values, and keep
// anything that owns (a shared_ptr, a Ref, a string) in a local of the routine instead.
// Awaitables that a routine may co_await carry this tag; anything else is refused at compile
// time, so that no foreign awaitable can park a routine where the system never looks.
template <class T>
concept RoutineWait = requires { typename T::IsRoutineWait; };
}  // namespace detail

// StartRoutine runs one for a component; inside it, `co_await Child()` runs another to its end.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  // `co_await Child()` runs the child inside this routine and continues when it has ended; the
  // finished child frame is destroyed in await_resume, a child stopped half-way by the system.
  struct NestedAwaiter {
    using IsRoutineWait = void;
    Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {
      if (child) child.destroy();
    }
  };

  struct promise_type {
    detail::RoutineRecord* record = nullptr;  // the started routine this frame runs for
    std::coroutine_handle<> parent;           // the routine awaiting this one, when nested

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    // Lazy: StartRoutine or the awaiting parent runs it.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    template <class A>
      requires detail::RoutineWait<std::remove_cvref_t<A>>
    A&& await_transform(A&& a) const noexcept {
      return std::forward<A>(a);
    }
    NestedAwaiter await_transform(Routine&& r) const noexcept { return NestedAwaiter{r.Release()}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(h_); }
  // Hands the coroutine frame over (to the system or an awaiting parent).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) std::exchange(h_, {}).destroy();
  }
  Handle h_;
};

namespace detail {
bool SuspendOnPredicate(Routine::Handle h, bool (*check)(void*), void* context) noexcept;
}  // namespace detail

// Waits this many seconds of game time (scaled; a time scale of 0 holds it), counted from the
// frame after the one it began in, as that frame's time had passed already. Seconds{0}: a frame.
struct Seconds {
  using IsRoutineWait = void;
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct RealSeconds {
  using IsRoutineWait = void;
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Continues in the next frame, after the components' Update.
struct NextFrame {
  using IsRoutineWait = void;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Continues at the end of this frame, after LateUpdate and rendering, before deferred destroys.
struct EndOfFrame {
  using IsRoutineWait = void;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Continues after the next fixed step (the current one when awaited from FixedUpdate).
struct FixedStep {
  using IsRoutineWait = void;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until pred() is true; checked at once, then after Update every frame.
template <class F>
struct Until {
  static_assert(std::is_trivially_destructible_v<F>,
                "capture only this, raw pointers and plain values in a routine's predicate (see above)");
  using IsRoutineWait = void;
  F pred;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) noexcept { return detail::SuspendOnPredicate(h, &Check, this); }
  void await_resume() const noexcept {}
  static bool Check(void* self) { return static_cast<bool>(static_cast<Until*>(self)->pred()); }
};
template <class F>
Until(F) -> Until<F>;

// Waits while pred() is true; checked at once, then after Update every frame.
template <class F>
struct While {
  static_assert(std::is_trivially_destructible_v<F>,
                "capture only this, raw pointers and plain values in a routine's predicate (see above)");
  using IsRoutineWait = void;
  F pred;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) noexcept { return detail::SuspendOnPredicate(h, &Check, this); }
  void await_resume() const noexcept {}
  static bool Check(void* self) { return !static_cast<bool>(static_cast<While*>(self)->pred()); }
};
template <class F>
While(F) -> While<F>;

// Waits until another started routine has ended, however it ended; goes on at once when it has.
// Checked in the routine pass after Update, including for ends later in that same pass.
struct Wait {
  using IsRoutineWait = void;
  RoutineHandle routine;
  explicit Wait(RoutineHandle h) : routine(h) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
