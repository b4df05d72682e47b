#pragma once
// A seeded random source (xoshiro128**): the same seed gives the same numbers on every machine.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t Next();
  float Value();                        // [0, 1]
  int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  float Range(float minInclusive, float maxInclusive);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

  template <class T>
  const T& Element(const std::vector<T>& list) {
    return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
  }

 private:
  uint32_t s_[4];
};

}  // namespace engine
