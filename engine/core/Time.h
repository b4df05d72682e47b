#pragma once
// Time: game time (scaled by timeScale) and real time (unscaled) are separate clocks.
#include <cstdint>

namespace engine {

// The clocks are doubles: a float stops counting 1/60 s frames after about 146 hours and drifts
// by minutes long before that. A frame's delta stays a float.
class Time {
 public:
  float deltaTime = 0;          // scaled frame time
  float unscaledDeltaTime = 0;  // real frame time
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;         // scaled time of the current fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // one long frame never runs more fixed steps than this
  int64_t frameCount = 0;
  bool inFixedStep = false;

  // Advances the clocks by one frame of real length `realDelta`.
  void BeginFrame(float realDelta) {
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    const float clamped = realDelta > maximumDeltaTime ? maximumDeltaTime : realDelta;
    deltaTime = clamped * timeScale;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
