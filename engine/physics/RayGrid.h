#pragma once
// RayGrid: a flat grid of cells over the ground plane holding collider bounds, so that a short
// probe only looks at what is near it. Volumes too large for the cells are kept in a list that
// every ray checks. Internal to the physics world.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

// One volume's place in the grid, with what an exact ray test needs; lives inside the volume's
// record.
struct GridItem {
  enum class Shape : uint8_t { AlignedBox, Box, Sphere, Capsule, Other };
  void* owner = nullptr;
  Shape shape = Shape::Other;
  Vector3 center{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 half{0.0f};          // box
  float radius = 0;            // sphere, capsule
  Vector3 axis{0.0f};          // capsule: from the centre to one cap's centre
  Vector3 min{0.0f}, max{0.0f};
  uint32_t layerBit = 0;
  bool trigger = false;
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered, when not large
  bool placed = false;
  bool large = false;
  uint64_t stamp = 0;  // the last query that tested it: an item in several cells is tested once
};

// What a cell keeps of an item: enough to turn most rays away without touching the item.
struct CellEntry {
  Vector3 min, max;  // for an aligned box, the box itself
  uint32_t layerBit;
  bool trigger;
  bool alignedBox;
  GridItem* item;
};

class RayGrid {
 public:
  explicit RayGrid(float cellSize = 4.0f);

  void Place(GridItem& item, const Vector3& min, const Vector3& max, uint32_t layerBit, bool trigger);
  void Remove(GridItem& item);

  // Calls visit(const CellEntry&, uint64_t walk) for the items whose cells the segment from
  // `origin` along the unit `dir` over `length` crosses: large items first, then cell by cell from
  // the origin. An item in several cells comes once per cell: compare item->stamp with `walk` and
  // set it to see it once. visit returns the best hit distance so far; cells beyond are skipped.
  template <class Visit>
  void Walk(const Vector3& origin, const Vector3& dir, float length, Visit&& visit);

 private:
  using Cell = std::vector<CellEntry>;
  struct Slot {
    uint64_t key = 0;
    bool used = false;
    Cell cell;
  };
  int CellOf(float v) const { return static_cast<int>(std::floor(v * inverseCell_)); }
  static uint64_t Key(int x, int z) { return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z); }
  // Neighbouring cells must not crowd one stretch of the table.
  static size_t Hash(uint64_t k) {
    k ^= k >> 30;
    k *= 0xbf58476d1ce4e5b9ull;
    k ^= k >> 27;
    k *= 0x94d049bb133111ebull;
    return static_cast<size_t>(k ^ (k >> 31));
  }
  Cell* Find(int x, int z);
  Cell& Get(int x, int z);
  void Rewrite(GridItem& item);

  float cell_, inverseCell_;
  // Open addressing over cell keys; cells are never removed (movers come back).
  std::vector<Slot> slots_;
  size_t used_ = 0;
  std::vector<CellEntry> large_;
  Vector3 boundsMin_{std::numeric_limits<float>::max()}, boundsMax_{-std::numeric_limits<float>::max()};
  uint64_t stamp_ = 0;
};

inline RayGrid::Cell* RayGrid::Find(int x, int z) {
  const uint64_t key = Key(x, z);
  const size_t mask = slots_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (!slots_[i].used) return nullptr;
    if (slots_[i].key == key) return &slots_[i].cell;
  }
}

template <class Visit>
void RayGrid::Walk(const Vector3& origin, const Vector3& dir, float length, Visit&& visit) {
  const uint64_t walk = ++stamp_;
  float best = length;
  for (const CellEntry& e : large_) best = visit(e, walk);
  if (used_ == 0) return;
  // Clip the segment to the populated area on x and z.
  float t0 = 0, t1 = best;
  for (int axis : {0, 2}) {
    if (std::abs(dir[axis]) < 1e-12f) {
      if (origin[axis] < boundsMin_[axis] || origin[axis] > boundsMax_[axis]) return;
      continue;
    }
    float a = (boundsMin_[axis] - origin[axis]) / dir[axis];
    float b = (boundsMax_[axis] - origin[axis]) / dir[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return;
  const Vector3 start = origin + dir * t0;
  int x = CellOf(start.x), z = CellOf(start.z);
  const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
  constexpr float inf = std::numeric_limits<float>::infinity();
  auto crossing = [&](int c, int step, float o, float d) {
    return std::abs(d) < 1e-12f ? inf : ((step > 0 ? c + 1 : c) * cell_ - o) / d;
  };
  float nextX = crossing(x, stepX, origin.x, dir.x), nextZ = crossing(z, stepZ, origin.z, dir.z);
  const float deltaX = std::abs(dir.x) < 1e-12f ? inf : cell_ / std::abs(dir.x);
  const float deltaZ = std::abs(dir.z) < 1e-12f ? inf : cell_ / std::abs(dir.z);
  for (int guard = 0; guard < (1 << 22); ++guard) {  // a bound for pathological input only
    if (const Cell* c = Find(x, z))
      for (const CellEntry& e : *c) best = visit(e, walk);
    const float exit = std::min(std::min(nextX, nextZ), t1);
    if (exit >= t1 || best <= exit) return;
    if (nextX < nextZ) {
      x += stepX;
      nextX += deltaX;
    } else {
      z += stepZ;
      nextZ += deltaZ;
    }
  }
}

}  // namespace engine::detail
