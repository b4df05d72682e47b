#pragma once
// RenderSettings: the scene-wide light that no single light owns (a world service).
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  Color ambientLight{0.36f, 0.38f, 0.44f, 1.0f};
};

}  // namespace engine
