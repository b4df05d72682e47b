#pragma once
// NavMesh: the navigation mesh's query helpers (nearest point, ray along the surface, paths) and
// the small records they answer with. They ask the current world's NavMeshSurface.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Area of a walkable surface. Each area is one bit of an area mask (Land = 1, Sea = 2).
enum class NavArea : int {
  NotWalkable = -1,  // cuts a hole: nothing under it is walkable
  Land = 0,
  Sea = 1,
};
constexpr int kNavMaxAreas = 16;

struct NavMeshHit {
  Vector3 position{0.0f};
  Vector3 normal{0.0f};
  float distance = 0;
  int mask = 0;  // area bit of the polygon at position
  bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static int AreaMask(NavArea area) { return area == NavArea::NotWalkable ? 0 : 1 << static_cast<int>(area); }

  // The nearest mesh point within maxDistance of p, on an area of areaMask.
  static bool SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask);
  // Walks a straight line over the mesh surface from source towards target. True when an edge
  // stops it (hit->position is there); false when target is reached (hit->position is target on
  // the mesh). A source off the mesh counts as stopped at once.
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask);
  // True when a complete or partial path was found; its corners run from source to target.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path);
};

}  // namespace engine
