#pragma once
// ComponentClasses: the world's answers to "does a component of this class convert to T?", kept
// in a flat table. Each component class the world meets gets a small number when its first
// component is attached, and each type a lookup asks for gets one on its first lookup; the table
// holds, per asked-for type and class, whether the cast succeeds, so that a lookup over many
// components pays for one `dynamic_cast` per class instead of one per component (a failed
// `dynamic_cast` compares type names along the class hierarchy).
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
// A process-wide number for each type that is looked up (as a service or a component type),
// handed out on first use: immutable once given, so worlds share the numbering, not the tables.
size_t NewTypeSlot();
template <class T>
size_t TypeSlot() {
  static const size_t slot = NewTypeSlot();
  return slot;
}
}  // namespace detail

class ComponentClasses {
 public:
  static constexpr uint32_t kTransform = 0;  // every object's first component

  ComponentClasses();
  // The number of c's own class; c must be fully constructed.
  void Number(Component& c);

  // dynamic_cast<T*>(c), answered from the table once the class has been asked about.
  template <class T>
  T* Cast(Component* c) {
    const uint32_t cls = c->classIndex_;
    if (cls == Component::kNoClass) return dynamic_cast<T*>(c);
    std::vector<uint8_t>& row = Row(detail::TypeSlot<T>());
    if (cls < row.size()) {
      if (row[cls] == kNo) return nullptr;
      if (row[cls] == kYes) return Known<T>(c);
    } else {
      row.resize(classCount_, kUnknown);
    }
    T* t = dynamic_cast<T*>(c);
    row[cls] = t ? kYes : kNo;
    return t;
  }
  template <class T>
  bool Converts(Component* c) {
    return Cast<T>(c) != nullptr;
  }

 private:
  static constexpr uint8_t kUnknown = 0, kYes = 1, kNo = 2;
  // A class known to convert: a component type's static_cast is an offset, an interface's
  // cross-cast still needs dynamic_cast.
  template <class T>
  static T* Known(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); }) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
  std::vector<uint8_t>& Row(size_t slot) {
    if (slot >= rows_.size()) rows_.resize(slot + 1);
    return rows_[slot];
  }

  std::unordered_map<std::type_index, uint32_t> numbers_;
  uint32_t classCount_ = 0;
  std::vector<std::vector<uint8_t>> rows_;  // by type slot, then by class number
};

}  // namespace engine
