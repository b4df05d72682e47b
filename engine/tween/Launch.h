#pragma once
// How the Tweens:: functions hand a new tween to the current world's system. Internal.
#include <memory>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {

// The tween system of `target`'s world, or else of the current world; null, with a log line
// naming `what`, without either.
TweenSystem* SystemFor(const char* what, const Object* target = nullptr);
// Gives `core` the system's defaults and its target, and starts it.
Tween Launch(TweenSystem& sys, const std::shared_ptr<TweenCore>& core, const void* targetKey, const Object* target);
// Logs "[Tweens] <what>: <problem>" and returns an empty handle.
Tween Refuse(const char* what, const char* problem);

}  // namespace engine::detail
