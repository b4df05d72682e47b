#pragma once
// ActiveSet<T>: the enabled components of one kind in a world, in the order they were enabled,
// so that per-frame consumers (brain, renderer) need not scan every component.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

template <class T>
class ActiveSet {
 public:
  // The world's set, made on first use.
  static ActiveSet& Of(World& world) {
    if (auto* s = world.GetService<ActiveSet>()) return *s;
    return world.Emplace<ActiveSet>();
  }
  // Returns the enable sequence number: later enables get larger numbers.
  uint64_t Add(T* item) {
    Remove(item);
    items_.push_back(item);
    return ++sequence_;
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  uint64_t sequence_ = 0;
};

}  // namespace engine
