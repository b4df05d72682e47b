#pragma once
// Easing curves and loop kinds. Scene files store them as numbers: never renumber.
#include <cmath>

namespace engine {

enum class Ease {
  Unset = 0,  // the tween system's default ease
  Linear = 1,
  InSine = 2, OutSine = 3, InOutSine = 4,
  InQuad = 5, OutQuad = 6, InOutQuad = 7,
  InCubic = 8, OutCubic = 9, InOutCubic = 10,
  InQuart = 11, OutQuart = 12, InOutQuart = 13,
  InQuint = 14, OutQuint = 15, InOutQuint = 16,
  InExpo = 17, OutExpo = 18, InOutExpo = 19,
  InCirc = 20, OutCirc = 21, InOutCirc = 22,
  InElastic = 23, OutElastic = 24, InOutElastic = 25,
  InBack = 26, OutBack = 27, InOutBack = 28,
  InBounce = 29, OutBounce = 30, InOutBounce = 31,
};

enum class LoopType {
  Restart = 0,      // each loop starts over from the start value
  Yoyo = 1,         // every other loop plays backwards
  Incremental = 2,  // each loop adds the whole change again (tweens only; sequences restart)
};

namespace ease {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticAmplitude = 1.0f;
constexpr float kElasticPeriod = 0.3f;
}  // namespace ease

// The eased value at progress t in [0, 1]. `param` is Back's overshoot or Elastic's amplitude,
// `period` Elastic's period; NaN and 0 pick the defaults above. Unset evaluates as linear: tweens
// resolve it to the system default when they are made.
float Evaluate(Ease e, float t, float param = NAN, float period = 0);

}  // namespace engine
