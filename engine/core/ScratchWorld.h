#pragma once
// ScratchWorld: a world of its own for a tool's or a check's work, current while it lives. When it
// goes (at the end of its scope, or on an early return or a throw) its objects are torn down while
// it is still current, and the world that was current before is current again.
#include <memory>

#include "engine/core/World.h"

namespace engine {

class ScratchWorld {
 public:
  ScratchWorld() : previous_(World::Current()), world_(std::make_unique<World>()) { world_->MakeCurrent(); }
  ~ScratchWorld() {
    world_.reset();
    if (previous_) previous_->MakeCurrent();
  }
  ScratchWorld(const ScratchWorld&) = delete;
  ScratchWorld& operator=(const ScratchWorld&) = delete;

  World& world() { return *world_; }
  World* operator->() { return world_.get(); }

 private:
  World* previous_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
