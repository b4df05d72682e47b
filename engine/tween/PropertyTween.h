#pragma once
// A tween of one value read and written through an accessor: moves, scales, fades, fills and
// plain values. Internal to the tween module.
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Value arithmetic for every tweenable type.
template <class T>
T Plus(const T& a, const T& b) { return a + b; }
template <class T>
T Minus(const T& a, const T& b) { return a - b; }
template <class T>
T Along(const T& start, const T& change, float t) { return start + change * t; }

inline Color Plus(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Minus(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Along(const Color& s, const Color& c, float t) {
  return {s.r + c.r * t, s.g + c.g * t, s.b + c.b * t, s.a + c.a * t};
}
inline int Along(const int& start, const int& change, float t) {
  return start + static_cast<int>(std::lround(static_cast<double>(change) * t));
}

template <class T, class Access>
class PropertyTween final : public TweenCore {
 public:
  PropertyTween(float duration, Access access, const T& end) : TweenCore(duration), access_(std::move(access)), end_(end) {}

 protected:
  void Startup() override {
    start_ = access_.Get();
    change_ = relative ? end_ : Minus(end_, start_);
  }
  void Apply(float ratio, int atLoop) override { access_.Set(Along(start_, change_, LoopOffset(atLoop) + Eased(ratio))); }

 private:
  Access access_;
  T end_;
  T start_{};
  T change_{};
};

template <class T>
struct FunctionAccess {
  std::function<T()> get;
  std::function<void(T)> set;
  T Get() const { return get(); }
  void Set(const T& v) const { set(v); }
};

// A value that belongs to nobody: starts at `from`, reported through `set`.
template <class T>
struct FreeValueAccess {
  T from;
  std::function<void(T)> set;
  T Get() const { return from; }
  void Set(const T& v) const { set(v); }
};

}  // namespace engine::detail
