#pragma once
// Event<Args...>: the observer pattern with tokens. Subscribing the same callable twice calls it
// twice; a listener may unsubscribe itself or others while the event is being dispatched.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(EventToken token) = 0;
};
}  // namespace detail

// Unsubscribes on destruction; a component keeps these as members so that it cannot outlive
// its listeners. Safe when the event is gone first.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> e, EventToken t) : event_(std::move(e)), token_(t) {}
  Subscription(Subscription&& o) noexcept : event_(std::move(o.event_)), token_(std::exchange(o.token_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      event_ = std::move(o.event_);
      token_ = std::exchange(o.token_, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (auto e = event_.lock(); e && token_) e->Remove(token_);
    event_.reset();
    token_ = 0;
  }
  bool Active() const { return token_ != 0 && !event_.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> event_;
  EventToken token_ = 0;
};

// Many subscriptions released together (OnDestroy of a listener).
class SubscriptionSet {
 public:
  void Add(Subscription s) { subs_.push_back(std::move(s)); }
  SubscriptionSet& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear() { subs_.clear(); }
  size_t Size() const { return subs_.size(); }

 private:
  std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler h) {
    const EventToken t = ++state_->nextToken;
    state_->slots.push_back({t, std::move(h)});
    return t;
  }
  // Member function of a listener; the returned Subscription removes it when dropped.
  [[nodiscard]] Subscription Listen(Handler h) { return Subscription(state_, Subscribe(std::move(h))); }
  template <class C>
  [[nodiscard]] Subscription Listen(C* obj, void (C::*fn)(Args...)) {
    return Listen([obj, fn](Args... a) { (obj->*fn)(a...); });
  }

  void Unsubscribe(EventToken t) { state_->Remove(t); }
  void Clear() {
    for (auto& s : state_->slots) s.token = 0;
    state_->dirty = true;
    state_->Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& s : state_->slots) n += s.token != 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    // Keep the state alive even if a listener destroys the owner of this event.
    std::shared_ptr<State> st = state_;
    ++st->depth;
    const size_t n = st->slots.size();  // listeners added now wait for the next dispatch
    for (size_t i = 0; i < n; ++i) {
      if (st->slots[i].token == 0) continue;
      Handler h = st->slots[i].fn;  // the vector may grow inside the call
      h(args...);
    }
    if (--st->depth == 0) st->Compact();
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Slot {
    EventToken token;
    Handler fn;
  };
  struct State : detail::EventStateBase {
    std::vector<Slot> slots;
    EventToken nextToken = 0;
    int depth = 0;
    bool dirty = false;
    void Remove(EventToken t) override {
      for (auto& s : slots)
        if (s.token == t) {
          s.token = 0;
          dirty = true;
          break;
        }
      if (depth == 0) Compact();
    }
    void Compact() {
      if (!dirty || depth) return;
      std::erase_if(slots, [](const Slot& s) { return s.token == 0; });
      dirty = false;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
