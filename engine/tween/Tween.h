#pragma once
// Tween handles: small values that game code keeps (`currentTween`) to control a running tween or
// sequence. A handle stays safe after its tween has ended: IsActive() turns false, every call on
// it does nothing and its queries read 0.
//
// Kill and complete, the rules everything relies on:
//   Kill()         stops where it is; OnKill runs, OnComplete does not.
//   Kill(true)     jumps to the end, runs OnComplete, then OnKill.
//   Complete()     jumps to the end (finite loops: the end of the last loop; infinite loops: the
//                  end of the current one), runs OnUpdate and OnComplete, then the tween is killed
//                  (OnKill). Callbacks inside a sequence (inserted callbacks and the nested tweens'
//                  own) run on the way only with Complete(true). OnStart is not run by it.
//   A tween that reaches its end runs OnUpdate, OnStepComplete, OnComplete and OnKill, in order.
//   A tween whose target or link is destroyed ends silently: no callback at all, nothing touched.
//   A tween inside a sequence belongs to it: control the sequence; calls on the nested one warn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
struct HandleAccess;

// What identifies a target for Kill(target): the most-derived object, so that a component and an
// interface it implements name the same target.
template <class T>
const void* TargetKey(const T* p) {
  if constexpr (std::is_polymorphic_v<T>) return p ? dynamic_cast<const void*>(p) : nullptr;
  else return p;
}
template <class T>
const Object* TargetObject(const T* p) {
  if constexpr (std::is_base_of_v<Object, T>) return p;
  else if constexpr (std::is_polymorphic_v<T>) return p ? dynamic_cast<const Object*>(p) : nullptr;
  else return nullptr;
}
}  // namespace detail

using TweenCallback = std::function<void()>;

// The untyped handle: queries and control.
class TweenBase {
 public:
  TweenBase() = default;

  bool IsActive() const;    // not killed, not completed, and its target still there
  bool IsPlaying() const;   // active and not paused (also while waiting out its delay)
  bool IsNested() const;    // owned by a sequence
  float Duration(bool includeLoops = true) const;  // without the delay; infinity for endless loops
  float Elapsed(bool includeLoops = true) const;   // time played, without the delay
  int CompletedLoops() const;

  void Kill(bool complete = false) const;
  void Complete(bool withCallbacks = false) const;
  void Pause() const;
  void Play() const;
  void TogglePause() const;

 protected:
  explicit TweenBase(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  static const std::weak_ptr<detail::TweenCore>& CoreOf(const TweenBase& h) { return h.core_; }
  void DoSetEase(Ease e, float param, float period) const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetDelay(float seconds) const;
  void DoSetUpdate(bool ignoreTimeScale) const;
  void DoSetRelative(bool relative) const;
  void DoSetId(int64_t id) const;
  void DoSetId(std::string_view id) const;
  void DoSetTarget(const void* key, const Object* object) const;
  void DoSetLink(const Object* owner) const;
  enum class Slot { Start, Update, StepComplete, Complete, Kill };
  void DoSetCallback(Slot slot, TweenCallback fn) const;

  std::weak_ptr<detail::TweenCore> core_;
  friend class Sequence;
  friend struct detail::HandleAccess;
};

// Settings that return the handle itself, so that they chain: Move(...).SetEase(...).OnComplete(...).
template <class Self>
class TweenSettings : public TweenBase {
 public:
  using TweenBase::TweenBase;

  // `param` is Back's overshoot or Elastic's amplitude; `period` Elastic's period.
  Self& SetEase(Ease e, float param = NAN, float period = 0) { return DoSetEase(e, param, period), self(); }
  // loops: how many times it plays (1 = once, -1 = forever). Ignored once the tween has started.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
  // Seconds to wait before starting. Ignored once the tween has started.
  Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
  // True: runs on real time and keeps going while the game's time scale is 0.
  Self& SetUpdate(bool ignoreTimeScale) { return DoSetUpdate(ignoreTimeScale), self(); }
  // The end value is added to the start value (read when the tween starts).
  Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }
  Self& SetId(int64_t id) { return DoSetId(id), self(); }
  Self& SetId(std::string_view id) { return DoSetId(id), self(); }
  Self& SetId(const char* id) { return DoSetId(std::string_view(id)), self(); }
  // What Tweens::Kill(target) matches. An engine object also ends the tween when it is destroyed.
  template <class T>
  Self& SetTarget(const T* target) {
    return DoSetTarget(detail::TargetKey(target), detail::TargetObject(target)), self();
  }
  // Ends the tween silently when `owner` is destroyed (the component whose callbacks these are).
  Self& SetLink(const Object* owner) { return DoSetLink(owner), self(); }

  Self& OnStart(TweenCallback fn) { return DoSetCallback(Slot::Start, std::move(fn)), self(); }  // once, after the delay
  Self& OnUpdate(TweenCallback fn) { return DoSetCallback(Slot::Update, std::move(fn)), self(); }
  Self& OnStepComplete(TweenCallback fn) { return DoSetCallback(Slot::StepComplete, std::move(fn)), self(); }  // each loop
  Self& OnComplete(TweenCallback fn) { return DoSetCallback(Slot::Complete, std::move(fn)), self(); }
  Self& OnKill(TweenCallback fn) { return DoSetCallback(Slot::Kill, std::move(fn)), self(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  Tween(const TweenBase& other) : TweenSettings(CoreOf(other)) {}  // a Sequence is a Tween too

 private:
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
  friend struct detail::HandleAccess;
};

// Tweens and callbacks laid out on one timeline. Build it in the frame it is made: once it has
// started, nothing more can be added. Sequences play linearly unless given an ease; their
// Incremental loops restart. A nested tween's delay moves it along the timeline, and an endless
// one plays once. Inserted callbacks run whenever playback passes their time, backwards too (the
// return leg of a yoyo), but not when a restart loop rewinds. If the target of a tween inside dies,
// the whole sequence ends silently.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const TweenBase& t);           // at the end
  Sequence& Join(const TweenBase& t);             // alongside the last appended, joined or inserted tween
  Sequence& Insert(float at, const TweenBase& t);  // at a time
  Sequence& Prepend(const TweenBase& t);          // at the start, pushing everything later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback fn);
  Sequence& InsertCallback(float at, TweenCallback fn);

 private:
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
  friend struct detail::HandleAccess;
};

namespace detail {
struct HandleAccess {
  static Tween MakeTween(std::weak_ptr<TweenCore> c) { return Tween(std::move(c)); }
  static Sequence MakeSequence(std::weak_ptr<TweenCore> c) { return Sequence(std::move(c)); }
  static std::shared_ptr<TweenCore> Lock(const TweenBase& h) { return h.core_.lock(); }
};
}  // namespace detail

}  // namespace engine
