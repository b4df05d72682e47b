#pragma once
// ListExtension and QueueExtension: random picks, pops and shuffles on lists and queues.
// "None" for an empty list is T{} (null for pointers, 0 for numbers).
#include <deque>
#include <map>
#include <queue>
#include <set>
#include <vector>

#include "engine/core/World.h"

namespace KeloExtension::ListExtension {

inline engine::Random& Rnd() { return engine::World::Get().random; }

template <class T>
int RandomIndex(const std::vector<T>& list) {
  return list.empty() ? -1 : Rnd().Range(0, static_cast<int>(list.size()));
}
template <class T>
T RandomElement(const std::vector<T>& list) {
  return list.empty() ? T{} : list[static_cast<size_t>(RandomIndex(list))];
}
template <class T>
T PopRandomElement(std::vector<T>& list) {
  if (list.empty()) return T{};
  const size_t i = static_cast<size_t>(RandomIndex(list));
  T v = std::move(list[i]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return v;
}
template <class T>
T PopFirstElement(std::vector<T>& list) {
  if (list.empty()) return T{};
  T v = std::move(list.front());
  list.erase(list.begin());
  return v;
}
template <class T>
T PopLastElement(std::vector<T>& list) {
  if (list.empty()) return T{};
  T v = std::move(list.back());
  list.pop_back();
  return v;
}
template <class T>
T LastElement(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}
template <class T>
int LastIndex(const std::vector<T>& list) {
  return static_cast<int>(list.size()) - 1;
}
// Up to `count` distinct elements without replacement; the list is unchanged.
template <class T>
std::vector<T> RandomItems(const std::vector<T>& list, int count) {
  std::vector<T> pool = list, out;
  while (count-- > 0 && !pool.empty()) out.push_back(PopRandomElement(pool));
  return out;
}
// A shuffled copy made by removing random elements: the source ends empty.
template <class T>
std::vector<T> Mix(std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  while (!list.empty()) out.push_back(PopRandomElement(list));
  return out;
}
template <class T>
std::vector<T> Clone(const std::vector<T>& list) {
  return list;
}
template <class T>
void Add(std::vector<T>& list, const std::vector<T>& addition) {
  list.insert(list.end(), addition.begin(), addition.end());
}
template <class K, class V>
std::vector<V> ValueList(const std::map<K, V>& dict) {
  std::vector<V> out;
  for (auto& [k, v] : dict) out.push_back(v);
  return out;
}
template <class T>
std::vector<T> ValueList(const std::deque<T>& queue) {
  return {queue.begin(), queue.end()};
}
template <class K, class V>
std::set<K> KeyHashset(const std::map<K, V>& dict) {
  std::set<K> out;
  for (auto& [k, v] : dict) out.insert(k);
  return out;
}

}  // namespace KeloExtension::ListExtension

namespace KeloExtension::QueueExtension {
// Moves every item of `add`, in order, to the end of `queue`.
template <class T>
void AddRange(std::deque<T>& queue, std::deque<T>& add) {
  while (!add.empty()) {
    queue.push_back(std::move(add.front()));
    add.pop_front();
  }
}
}  // namespace KeloExtension::QueueExtension
