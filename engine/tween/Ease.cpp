/*
 * Computes easing curves as pure functions of progress, choosing the formula by curve kind. Out
 * power curves are In curves mirrored in both axes, and InOut kinds join two half-height pieces at
 * t = 0.5. Back and elastic results can leave the 0..1 range on the way, so callers must not count
 * on a bounded value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal steepness, with low points at 0, 0.75, 0.9375 and 0.984375. They meet at
// 1 because n equals d * d: at t = 1 / d the first gives n / (d * d) = 1. Each later branch shifts
// t to its own low point before squaring.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Elastic phase shift; an amplitude below 1 would not reach the target, so it is raised to 1.
struct Elastic {
  float a, p, s;
  Elastic(float amplitude, float period) : a(std::max(amplitude, 1.0f)), p(period) {
    // Picks the shift that makes Wave(0) equal -1, so the curve meets its end value without a
    // step. Amplitude 2 gives asin(0.5), a shift of p / 12, and 2 * sin(-30 degrees) = -1.
    s = amplitude <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / amplitude);
  }
  // The decaying wave before (u < 0, growing into the start) or after (u > 0) the jump.
  float Wave(float u) const { return a * std::exp2(-10 * std::fabs(u)) * std::sin((u - s) * 2 * kPi / p); }
};

// Expects n of at least 1; smaller values return t unchanged.
float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float In(int n, float t) { return Power(t, n); }
float Out(int n, float t) { return 1 - Power(1 - t, n); }
// For n = 2, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.5 + 0.75 / 2 = 0.875.
float InOut(int n, float t) { return t < 0.5f ? In(n, 2 * t) / 2 : 0.5f + Out(n, 2 * t - 1) / 2; }

}  // namespace

float Evaluate(Ease e, float t, float param, float period) {
  // NaN marks "not given" because 0 is a usable overshoot: it turns InBack into a plain cubic.
  const float back = std::isnan(param) ? ease::kBackOvershoot : param;
  const float amp = std::isnan(param) ? ease::kElasticAmplitude : param;
  switch (e) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return In(2, t);
    case Ease::OutQuad: return Out(2, t);
    case Ease::InOutQuad: return InOut(2, t);
    case Ease::InCubic: return In(3, t);
    case Ease::OutCubic: return Out(3, t);
    case Ease::InOutCubic: return InOut(3, t);
    case Ease::InQuart: return In(4, t);
    case Ease::OutQuart: return Out(4, t);
    case Ease::InOutQuart: return InOut(4, t);
    case Ease::InQuint: return In(5, t);
    case Ease::OutQuint: return Out(5, t);
    case Ease::InOutQuint: return InOut(5, t);
    // The formula gives about 0.001 at t = 0, so the start is pinned to exactly 0.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    // The max keeps a t slightly above 1 from taking the root of a negative number.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1) / 2;
    case Ease::InElastic:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return -Elastic(amp, period > 0 ? period : ease::kElasticPeriod).Wave(t - 1);
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return Elastic(amp, period > 0 ? period : ease::kElasticPeriod).Wave(t) + 1;
    case Ease::InOutElastic: {
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      const Elastic el(amp, period > 0 ? period : ease::kElasticPeriod * 1.5f);
      return t < 0.5f ? -el.Wave(2 * t - 1) / 2 : el.Wave(2 * t - 1) / 2 + 1;
    }
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
      const float c = back * 1.525f;
      // u runs 0..2, and both branches give 0.5 at u = 1 whatever c is.
      const float u = 2 * t;
      return t < 0.5f ? (u * u * ((c + 1) * u - c)) / 2 : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached by numbers outside the enum, which then ease linearly.
  return t;
}

}  // namespace engine
