#pragma once
// WeightRandomer<T>: picks an item with probability weight / total.
#include <vector>

#include "engine/core/World.h"

namespace KeloExtension {

template <class T>
struct WeightData {
  T Data{};
  int Weight = 0;
};

template <class T>
class WeightRandomer {
 public:
  void AddItem(T data, int weight) { items.push_back({std::move(data), weight}); }

  T GetRandomItem() const {
    engine::Random& rnd = engine::World::Get().random;
    int total = 0;
    for (const auto& i : items)
      if (i.Weight > 0) total += i.Weight;
    if (total <= 0) {
      // Nothing weighted: any item, uniformly.
      if (items.empty()) return T{};
      return items[static_cast<size_t>(rnd.Range(0, static_cast<int>(items.size())))].Data;
    }
    const int r = rnd.Range(0, total);
    int acc = 0;
    for (const auto& i : items) {
      if (i.Weight <= 0) continue;
      acc += i.Weight;
      if (acc > r) return i.Data;
    }
    return items.back().Data;  // unreachable with positive weights
  }

  std::vector<WeightData<T>> items;
};

}  // namespace KeloExtension
