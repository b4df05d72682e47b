/*
 * Answers nearest-point, ray and path questions through one Detour query object that it owns, on a
 * mesh it only borrows. Nearest is the shared first step: it loads the area mask into the one
 * filter and snaps a point to a polygon. The ray and path searches then run from that polygon with
 * the same filter, so they rely on Nearest having run first with their mask. Until Init succeeds,
 * and after Clear, Nearest refuses every point and the other questions fail through it.
 */
#include "engine/nav/NavMeshQuery.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/nav/NavMeshData.h"

namespace engine {

// Nearest passes its unsigned pointer to Detour as a dtPolyRef pointer, which a Detour set up for
// 64-bit references would not take.
static_assert(std::is_same_v<dtPolyRef, unsigned>, "polygon references are 32-bit here");

namespace {

constexpr float kMaxReach = 1000.0f;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

}  // namespace

NavMeshQuery::NavMeshQuery() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMeshQuery::~NavMeshQuery() { dtFreeNavMeshQuery(query_); }

bool NavMeshQuery::Init(dtNavMesh* mesh) {
  Clear();
  query_ = dtAllocNavMeshQuery();
  // A failed init goes back through Clear, so query_ is null again and Nearest turns callers away.
  if (!query_ || dtStatusFailed(query_->init(mesh, kQueryNodes))) {
    Clear();
    return false;
  }
  mesh_ = mesh;
  return true;
}

void NavMeshQuery::Clear() {
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  mesh_ = nullptr;
}

bool NavMeshQuery::Nearest(const Vector3& p, const float* ext, int areaMask, unsigned* ref, Vector3* nearest) {
  *ref = 0;
  if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  filter_->setIncludeFlags(IncludeFlags(areaMask));
  // Detour walks every tile slot a box covers; a map is far smaller than this.
  const float box[3] = {std::min(ext[0], kMaxReach), std::min(ext[1], kMaxReach), std::min(ext[2], kMaxReach)};
  float out[3];
  // Detour reports success even when no polygon lies in the box, leaving the reference 0, so both
  // are tested.
  if (dtStatusFailed(query_->findNearestPoly(V(p), box, filter_.get(), ref, out)) || !*ref) return false;
  *nearest = ToVec(out);
  return true;
}

bool NavMeshQuery::SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask) {
  NavMeshHit h;
  h.position = p;
  dtPolyRef ref = 0;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  bool found = std::isfinite(maxDistance) && maxDistance >= 0 && Nearest(p, ext, areaMask, &ref, &h.position);
  if (found) {
    h.distance = math::Distance(p, h.position);
    // The search box is a cube and reaches past maxDistance at its corners: with a limit of 2, a
    // point off by 1.5 in x and z is 2.12 away and is refused.
    found = h.distance <= maxDistance;
  }
  if (found) {
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    h.mask = 1 << area;
    h.normal = math::Up;
    h.hit = true;
  } else {
    h = NavMeshHit{};
    h.position = p;
  }
  if (hit) *hit = h;
  return found;
}

bool NavMeshQuery::Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask) {
  NavMeshHit h;
  h.position = source;
  // True means blocked, and a source with no mesh near it counts as blocked too.
  h.hit = true;
  dtPolyRef start = 0;
  Vector3 from;
  if (!Nearest(source, kPlaceExtents, areaMask, &start, &from)) {
    if (hit) *hit = h;
    return true;
  }
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef path[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(query_->raycast(start, V(from), V(target), filter_.get(), &t, normal, path, &n, kMaxPathPolys)) ||
      n == 0) {
    h.position = from;
    if (hit) *hit = h;
    return true;
  }
  // Detour leaves t at a huge value when the ray reaches the target, otherwise it is the fraction
  // travelled: from x 0 to x 10, t 0.25 ends at 2.5.
  const bool blocked = t <= 1.0f;
  Vector3 end = blocked ? from + (target - from) * t : target;
  float y = end.y;
  // The ray is walked in the ground plane, so the height comes from the last polygon crossed; if
  // that fails the interpolated y stays.
  if (dtStatusSucceed(query_->getPolyHeight(path[n - 1], V(end), &y))) end.y = y;
  h.position = end;
  h.distance = math::Distance(from, end);
  h.normal = blocked ? ToVec(normal) : Vector3(0.0f);
  unsigned char area = 0;
  mesh_->getPolyArea(path[n - 1], &area);
  h.mask = 1 << area;
  h.hit = blocked;
  if (hit) *hit = h;
  return blocked;
}

bool NavMeshQuery::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path) {
  if (!path) return false;
  path->Clear();
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 from, to;
  if (!Nearest(source, kPlaceExtents, areaMask, &startRef, &from) ||
      !Nearest(target, kPlaceExtents, areaMask, &endRef, &to))
    return false;
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus st = query_->findPath(startRef, endRef, V(from), V(to), filter_.get(), polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  const bool partial = polys[n - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
  // The corridor ends elsewhere when the target cannot be reached or the polygon buffer fills. The
  // end then moves to the nearest point of the last polygon, so the corners stop where the
  // corridor does.
  if (polys[n - 1] != endRef) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[n - 1], V(to), closest, nullptr))) to = ToVec(closest);
  }
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int nc = 0;
  if (dtStatusFailed(query_->findStraightPath(V(from), V(to), polys, n, corners, flags, refs, &nc, kMaxCorners)) ||
      nc == 0)
    return false;
  for (int i = 0; i < nc; ++i) path->corners.push_back(ToVec(&corners[i * 3]));
  path->status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

}  // namespace engine
