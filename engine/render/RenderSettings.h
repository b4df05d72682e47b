#pragma once
// RenderSettings: the scene-wide look that no single light owns (a world service): the ambient
// light from above and below, the sky's gradient and the distance fog. An Environment component
// in a scene fills it; without one the sky and the fog are off.
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  static constexpr Color kDefaultAmbient{0.36f, 0.38f, 0.44f, 1.0f};
  Color ambientLight = kDefaultAmbient;   // on surfaces facing up
  Color groundAmbient = kDefaultAmbient;  // on surfaces facing down
  bool sky = false;  // cameras that clear to a colour draw the gradient instead
  Color skyZenith{0.2f, 0.5f, 0.9f, 1.0f};
  Color skyHorizon{0.8f, 0.9f, 1.0f, 1.0f};
  bool fog = false;  // surfaces fade to the fog colour between the two distances along the view
  Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
};

}  // namespace engine
