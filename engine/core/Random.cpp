/*
 * Produces repeatable random numbers from four 32-bit words of state. Seed fills the state, Next
 * advances it, and the other draws are built on Next, directly or through Value and Range. Adding
 * or removing a draw therefore shifts the numbers that follow.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

// Advances x in place, so successive calls give different words.
static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would produce zeros for ever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::Next() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// Keeps 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift: unbiased enough for game ranges and identical everywhere.
  const uint64_t m = static_cast<uint64_t>(Next()) * span;
  // For Range(0, 10), a draw of 0x80000000 gives (2^31 * 10) >> 32 = 5.
  return minInclusive + static_cast<int>(m >> 32);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
  const float a = Value() * 2.0f * math::Pi;
  // The square root spreads points evenly by area; a plain radius would crowd the centre.
  const float r = std::sqrt(Value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::OnUnitSphere() {
  // Uniform height plus uniform angle covers the sphere's surface evenly.
  const float z = Range(-1.0f, 1.0f);
  const float a = Value() * 2.0f * math::Pi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace engine
