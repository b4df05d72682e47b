#pragma once
// PoolExtension: recycles a whole list of pooled objects at once.
#include <vector>

namespace KeloExtension::PoolExtension {

// Recycles every element in list order (missing ones are skipped), then empties the list.
// Works on lists of pointers and of Refs alike.
template <class T>
  requires requires(T item) { item->Recyle(); }
void Recyle(std::vector<T>& objects) {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]) objects[i]->Recyle();
  objects.clear();
}

}  // namespace KeloExtension::PoolExtension
