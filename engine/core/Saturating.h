#pragma once
// Saturating int arithmetic: stored counts, levels and sums come from outside the program and
// may sit at either end of int; an increment or a total stops there instead of wrapping.
#include <algorithm>
#include <climits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

constexpr int SaturatingSub(int a, int b) {
  const long long difference = static_cast<long long>(a) - b;
  return static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
}

// A stored count as the game uses it: never below zero.
constexpr int CountOf(int stored) { return std::max(stored, 0); }

}  // namespace engine
