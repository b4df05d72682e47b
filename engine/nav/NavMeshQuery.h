#pragma once
// NavMeshQuery: the questions asked of a built mesh (nearest point, ray, path), over one Detour
// query object. It knows nothing of builds or agents: the surface points it at each new mesh.
#include <memory>

#include "engine/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshQuery {
 public:
  // How far round a point to look for the mesh when placing agents and snapping path ends.
  static constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

  NavMeshQuery();
  ~NavMeshQuery();
  NavMeshQuery(const NavMeshQuery&) = delete;
  NavMeshQuery& operator=(const NavMeshQuery&) = delete;

  // False when Detour could not set up its queries on the mesh; every answer is "nothing" then.
  bool Init(dtNavMesh* mesh);
  void Clear();

  // The mesh point nearest p within the half extents, over the areas of the mask.
  bool Nearest(const Vector3& p, const float* halfExtents, int areaMask, unsigned* ref, Vector3* nearest);
  bool SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask);
  bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask);
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path);

 private:
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
