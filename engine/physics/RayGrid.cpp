/*
 * Keeps the stored side of the grid that RayGrid::Walk reads. Place copies an item's bounds and
 * filter data into every x/z cell it covers, or once into a shared list when it covers too many.
 * The item records where it went, and Rewrite and Remove use that record to find the copies again.
 * Copies are matched by the item's address, so a placed item must not move in memory.
 */
#include "engine/physics/RayGrid.h"

namespace engine::detail {

namespace {
// Beyond this many cells a volume is cheaper to check on every ray than to store in each cell.
constexpr long kLargeCells = 64;
}  // namespace

RayGrid::RayGrid(float cellSize) : cell_(cellSize), inverseCell_(1.0f / cellSize), slots_(1024) {}

// The returned reference holds only until another cell is added, since growth moves the cells to a
// new table.
RayGrid::Cell& RayGrid::Get(int x, int z) {
  if (Cell* c = Find(x, z)) return *c;
  auto insert = [](std::vector<Slot>& table, uint64_t key) -> Slot& {
    const size_t mask = table.size() - 1;
    size_t i = Hash(key) & mask;
    while (table[i].used) i = (i + 1) & mask;
    table[i].used = true;
    table[i].key = key;
    return table[i];
  };
  // The 513th cell turns 1024 slots into 2048. Doubling keeps the size a power of two, as the mask
  // needs, and free slots end every probe.
  if ((used_ + 1) * 2 > slots_.size()) {  // keep the table at most half full
    std::vector<Slot> bigger(slots_.size() * 2);
    for (Slot& s : slots_)
      if (s.used) insert(bigger, s.key).cell = std::move(s.cell);
    slots_.swap(bigger);
  }
  ++used_;
  return insert(slots_, Key(x, z)).cell;
}

void RayGrid::Place(GridItem& item, const Vector3& min, const Vector3& max, uint32_t layerBit, bool trigger) {
  const int x0 = CellOf(min.x), z0 = CellOf(min.z), x1 = CellOf(max.x), z1 = CellOf(max.z);
  // 8 by 8 cells are still stored per cell; 9 by 8 make 72 and go to the large list.
  const bool large = static_cast<long>(x1 - x0 + 1) * (z1 - z0 + 1) > kLargeCells;
  item.min = min;
  item.max = max;
  item.layerBit = layerBit;
  item.trigger = trigger;
  if (item.placed && item.large == large && (large || (x0 == item.x0 && z0 == item.z0 && x1 == item.x1 && z1 == item.z1))) {
    Rewrite(item);
    return;
  }
  // Must come before large and the cell range are overwritten, because the old copies are found
  // through them.
  Remove(item);
  item.placed = true;
  item.large = large;
  const CellEntry e{min, max, layerBit, trigger, item.shape == GridItem::Shape::AlignedBox, &item};
  if (large) {
    large_.push_back(e);
    return;
  }
  item.x0 = x0, item.z0 = z0, item.x1 = x1, item.z1 = z1;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) Get(x, z).push_back(e);
  // Walk clips rays to these bounds, so they must take in every volume stored in cells; removal
  // never shrinks them.
  boundsMin_ = glm::min(boundsMin_, min);
  boundsMax_ = glm::max(boundsMax_, max);
}

// Same cells, new bounds or filter data.
void RayGrid::Rewrite(GridItem& item) {
  auto update = [&](std::vector<CellEntry>& v) {
    for (CellEntry& e : v)
      if (e.item == &item) {
        e = CellEntry{item.min, item.max, item.layerBit, item.trigger, item.shape == GridItem::Shape::AlignedBox, &item};
        return;
      }
  };
  if (item.large) {
    update(large_);
    return;
  }
  for (int x = item.x0; x <= item.x1; ++x)
    for (int z = item.z0; z <= item.z1; ++z)
      if (Cell* c = Find(x, z)) update(*c);
  boundsMin_ = glm::min(boundsMin_, item.min);
  boundsMax_ = glm::max(boundsMax_, item.max);
}

void RayGrid::Remove(GridItem& item) {
  if (!item.placed) return;
  item.placed = false;
  auto erase = [&](std::vector<CellEntry>& v) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].item == &item) {
        v[i] = v.back();
        v.pop_back();
        return;
      }
  };
  if (item.large) {
    erase(large_);
    return;
  }
  for (int x = item.x0; x <= item.x1; ++x)
    for (int z = item.z0; z <= item.z1; ++z)
      if (Cell* c = Find(x, z)) erase(*c);
}

}  // namespace engine::detail
