/*
 * Keeps the list of enabled followers for one world and moves them all in a single late-update
 * pass. Followers add themselves when enabled and drop out when disabled or destroyed. The pass
 * measures the keep-out rectangles once and hands the same list to each follower.
 */
#include "foundation/follow/FollowerSystem.h"

#include <algorithm>

#include "foundation/follow/FollowerKeepOut.h"
#include "foundation/follow/TransformFollowerUI.h"

namespace KeloExtension::UI {

FollowerSystem::FollowerSystem(engine::World& world) : world_(world) {
  world_.SetService<FollowerSystem>(this);
  world_.AddSystem(this);
}

FollowerSystem::~FollowerSystem() {
  world_.RemoveSystem(this);
  if (world_.GetService<FollowerSystem>() == this) world_.SetService<FollowerSystem>(nullptr);
}

FollowerSystem& FollowerSystem::Of(engine::World& world) {
  if (FollowerSystem* s = world.GetService<FollowerSystem>()) return *s;
  return world.Emplace<FollowerSystem>(world);
}

void FollowerSystem::OnLateUpdate() {
  stepping_ = true;
  // Followers added during the pass wait for the next frame.
  const size_t n = followers_.size();
  if (n == 0) {
    stepping_ = false;
    return;
  }
  const std::vector<engine::Rect> keepOuts = FollowerKeepOut::ScreenRects(world_);
  // Indexing up to the count taken above stays valid if a follower's move enables another one and
  // the vector reallocates.
  for (size_t i = 0; i < n; ++i)
    if (TransformFollowerUI* f = followers_[i]) f->Follow(keepOuts);
  stepping_ = false;
  std::erase(followers_, nullptr);
}

void FollowerSystem::Add(TransformFollowerUI* follower) {
  if (!follower || std::find(followers_.begin(), followers_.end(), follower) != followers_.end()) return;
  followers_.push_back(follower);
}

void FollowerSystem::Remove(TransformFollowerUI* follower) {
  auto it = std::find(followers_.begin(), followers_.end(), follower);
  if (it == followers_.end()) return;
  // Erasing here would shift later followers down a slot, so the running pass would skip one; the
  // hole is swept when it ends.
  if (stepping_) *it = nullptr;
  else followers_.erase(it);
}

size_t FollowerSystem::Count() const {
  return static_cast<size_t>(std::count_if(followers_.begin(), followers_.end(), [](auto* f) { return f != nullptr; }));
}

}  // namespace KeloExtension::UI
