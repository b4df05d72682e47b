#pragma once
// Lets the canvas system compare a component's plain fields each frame (see CanvasSystem::Watch).
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui {

inline void WatchLayout(Component& c, bool on) {
  if (on) CanvasSystem::Of(c.world()).Watch(&c);
  else if (auto* cs = c.world().GetService<CanvasSystem>()) cs->Unwatch(&c);
}

}  // namespace engine::ui
