/*
 * Forwards each query to the current world's NavMeshSurface and, when there is no world or no
 * surface, gives the answer for "no mesh" and fills the caller's record if there is one.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

namespace {
NavMeshSurface* Current() {
  World* w = World::Current();
  return w ? NavMeshSurface::Find(*w) : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask) {
  if (NavMeshSurface* s = Current()) return s->SamplePosition(p, hit, maxDistance, areaMask);
  if (hit) *hit = NavMeshHit{p};
  return false;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask) {
  if (NavMeshSurface* s = Current()) return s->Raycast(source, target, hit, areaMask);
  // Without a mesh the ray counts as stopped at its source, so a caller doesn't take the way for
  // clear.
  if (hit) *hit = NavMeshHit{source, Vector3(0.0f), 0, 0, true};
  return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path) {
  if (NavMeshSurface* s = Current()) return s->CalculatePath(source, target, areaMask, path);
  if (path) path->Clear();
  return false;
}

}  // namespace engine
