/*
 * Numbers types and component classes for the cast table.
 */
#include "engine/core/ComponentClasses.h"

#include <atomic>

#include "engine/core/Transform.h"

namespace engine {

size_t detail::NewTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

ComponentClasses::ComponentClasses() {
  // Takes 0 up front, because GameObject's constructor gives its Transform that number without
  // calling Number.
  numbers_.emplace(std::type_index(typeid(Transform)), kTransform);
  classCount_ = 1;
}

void ComponentClasses::Number(Component& c) {
  auto [it, added] = numbers_.try_emplace(std::type_index(typeid(c)), classCount_);
  if (added) ++classCount_;
  c.classIndex_ = it->second;
}

}  // namespace engine
