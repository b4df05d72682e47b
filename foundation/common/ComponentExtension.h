/*
 * Searches, edits and picks from lists of component pointers. Identity is the instance id, not the
 * pointer, so adding, finding and removing agree on what counts as the same component. Null
 * entries may sit in a list and are skipped; nothing here owns or destroys a component.
 */
#pragma once
// ComponentExtension: lists of components matched by instance id, and distance picks.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace KeloExtension::ComponentExtension {

template <class T>
T* FindComponent(const std::vector<T*>& list, const T* item) {
  if (!item) return nullptr;
  for (T* c : list)
    if (c && c->InstanceId() == item->InstanceId()) return c;
  return nullptr;
}
template <class T>
bool ContainComponent(const std::vector<T*>& list, const T* item) {
  return FindComponent(list, item) != nullptr;
}
template <class T>
void AddUniqueComponent(std::vector<T*>& list, T* item) {
  // A null item, or one whose id is already listed, leaves the list as it was.
  if (item && !ContainComponent(list, item)) list.push_back(item);
}
template <class T>
void RemoveComponent(std::vector<T*>& list, uint64_t instanceId) {
  // Erases every match, where PopComponent takes out the first one; null entries stay.
  std::erase_if(list, [&](T* c) { return c && c->InstanceId() == instanceId; });
}
template <class T>
void RemoveComponent(std::vector<T*>& list, const T* item) {
  if (item) RemoveComponent(list, item->InstanceId());
}
template <class T>
T* PopComponent(std::vector<T*>& list, const T* item) {
  if (!item) return nullptr;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it && (*it)->InstanceId() == item->InstanceId()) {
      // Saved before erase, which invalidates the iterator.
      T* c = *it;
      list.erase(it);
      return c;
    }
  return nullptr;
}
// Scans in list order; `better(candidate, best)` decides replacements, so ties keep the earlier.
template <class T>
T* GetBestByDistance(const std::vector<T*>& list, const engine::Vector3& position,
                     const std::function<bool(float candidateSqr, float bestSqr)>& better) {
  T* best = nullptr;
  float bestSqr = 0;
  for (T* c : list) {
    if (!c) continue;
    const engine::Vector3 d = c->transform()->Position() - position;
    // Squared distances order the same way as real ones, so no root is needed; `better` receives
    // squares.
    const float sqr = glm::dot(d, d);
    // The first non-null entry is taken without asking `better`, so the starting 0 in bestSqr is
    // never compared.
    if (!best || better(sqr, bestSqr)) {
      best = c;
      bestSqr = sqr;
    }
  }
  return best;
}
template <class T>
T* GetNearest(const std::vector<T*>& list, const engine::Vector3& position) {
  return GetBestByDistance<T>(list, position, [](float c, float b) { return c < b; });
}
template <class T>
T* GetFurthest(const std::vector<T*>& list, const engine::Vector3& position) {
  return GetBestByDistance<T>(list, position, [](float c, float b) { return c > b; });
}

}  // namespace KeloExtension::ComponentExtension
