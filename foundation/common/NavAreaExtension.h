#pragma once
// NavAreaExtension: path lengths, reachable points and edge casts over the navigation mesh.
#include <vector>

#include "engine/core/Transform.h"

namespace KeloExtension::NavAreaExtension {

using engine::Transform;
using engine::Vector3;

// Walkable ground only (the land area).
constexpr int kWalkableAreaMask = 1;
// How far GetMovablePoint looks along a direction.
constexpr float kMovableCastLength = 30;

// True when a path over every area leads all the way there. `magnitude` gets the length, corner
// to corner, of what was found: the part of the way to the nearest reachable point when the
// destination cannot be reached, 0 when there is no path at all.
bool TryGetPathMagnitude(const Vector3& from, const Vector3& destination, float* magnitude);
// That length, whether or not the path arrives.
float TotalNavAreaPathMagnitude(const Transform* from, const Vector3& destination);
// The nearest walkable point within walkRadius; `position` itself when there is none.
Vector3 GetReachablePosition(const Vector3& position, float walkRadius);
// The point `radius` from `centre`, its forward direction turned `degrees` about the vertical,
// moved to the nearest walkable point within `radius`: where a bot stands round a tank, since a
// point of the bare circle may lie inside the tank or a neighbour, where it would never arrive.
Vector3 GetReachablePointAround(const Transform* centre, float radius, float degrees);
// Where a walk from t along `direction` (30 m) meets the mesh edge, or the end of the walk.
Vector3 GetMovablePoint(const Transform* t, const Vector3& direction);
// 41 movable points: forward, then forward turned by -9°, +9°, -18°, +18° ... -180°, +180°.
std::vector<Vector3> GetMovablePoints(const Transform* t);
// Drawn from `points` in random order (the list ends empty): the one with the longest path from
// target, the first found on a tie; zero for an empty list.
Vector3 GetFurthestInNav(std::vector<Vector3>& points, const Transform* target);

// The element (a component or transform) with the shortest path from target, the earlier on a
// tie. Elements that no path reaches are passed over: they are not near. Null when none is reached.
template <class T>
T* GetNearestInNav(const std::vector<T*>& list, const Transform* target) {
  if (!target) return nullptr;
  T* best = nullptr;
  float bestLength = 0;
  for (T* item : list) {
    if (!item) continue;
    float length = 0;
    if (!TryGetPathMagnitude(target->Position(), item->transform()->Position(), &length)) continue;
    if (!best || length < bestLength) {
      best = item;
      bestLength = length;
    }
  }
  return best;
}

}  // namespace KeloExtension::NavAreaExtension
