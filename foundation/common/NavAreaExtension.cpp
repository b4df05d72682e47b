/*
 * Measures and samples the navigation mesh. TryGetPathMagnitude is the base for the length
 * queries; the movable points are mesh raycasts fanned around a transform, and GetFurthestInNav
 * can rank such a list by path length. A null transform yields a zero point or length.
 */
#include "foundation/common/NavAreaExtension.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "foundation/common/ListExtension.h"

namespace KeloExtension::NavAreaExtension {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
namespace math = engine::math;

bool TryGetPathMagnitude(const Vector3& from, const Vector3& destination, float* magnitude) {
  NavMeshPath path;
  const bool found = NavMesh::CalculatePath(from, destination, NavMesh::AllAreas, &path);
  float total = 0;
  // Starting at 1 pairs each corner with the one before it, so fewer than two corners sum to 0.
  if (found)
    for (size_t i = 1; i < path.corners.size(); ++i) total += math::Distance(path.corners[i - 1], path.corners[i]);
  *magnitude = total;
  // A partial path is found too, so its length is written yet the result is false.
  return found && path.status == engine::NavMeshPathStatus::Complete;
}

float TotalNavAreaPathMagnitude(const Transform* from, const Vector3& destination) {
  float length = 0;
  if (from) TryGetPathMagnitude(from->Position(), destination, &length);
  return length;
}

Vector3 GetReachablePosition(const Vector3& position, float walkRadius) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(position, &hit, walkRadius, kWalkableAreaMask) ? hit.position : position;
}

Vector3 GetReachablePointAround(const Transform* centre, float radius, float degrees) {
  if (!centre) return Vector3(0.0f);
  const Vector3 around = math::AngleAxis(degrees, math::Up) * centre->Forward();
  return GetReachablePosition(centre->Position() + around * radius, radius);
}

Vector3 GetMovablePoint(const Transform* t, const Vector3& direction) {
  if (!t) return Vector3(0.0f);
  const Vector3 from = t->Position();
  const float length = math::Magnitude(direction);
  // A direction of almost no length becomes zero instead of being divided by, and the cast then
  // ends where it began.
  const Vector3 unit = length > 0.00001f ? direction / length : Vector3(0.0f);
  const Vector3 end = from + unit * kMovableCastLength;
  NavMeshHit hit;
  return NavMesh::Raycast(from, end, &hit, NavMesh::AllAreas) ? hit.position : end;
}

std::vector<Vector3> GetMovablePoints(const Transform* t) {
  std::vector<Vector3> points;
  points.reserve(41);
  points.push_back(GetMovablePoint(t, math::Forward));
  for (int i = 1; i <= 20; ++i) {
    // World forward is turned, not t's own; at i = 20 the angle is 180, so the last two points
    // share a direction.
    const float angle = 9.0f * static_cast<float>(i);
    points.push_back(GetMovablePoint(t, math::AngleAxis(-angle, math::Up) * math::Forward));
    points.push_back(GetMovablePoint(t, math::AngleAxis(angle, math::Up) * math::Forward));
  }
  return points;
}

Vector3 GetFurthestInNav(std::vector<Vector3>& points, const Transform* target) {
  Vector3 best(0.0f);
  // Below any real length, so a point with no path (length 0) can still win when nothing longer
  // turns up.
  float bestLength = -1;
  while (!points.empty()) {
    const Vector3 p = ListExtension::PopRandomElement(points);
    const float length = TotalNavAreaPathMagnitude(target, p);
    if (length > bestLength) {
      best = p;
      bestLength = length;
    }
  }
  return best;
}

}  // namespace KeloExtension::NavAreaExtension
