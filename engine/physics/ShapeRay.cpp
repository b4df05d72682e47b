/*
 * Finds where a ray enters a box, sphere or capsule, working in closed form on distances along the
 * ray. Both box tests share Slabs, which narrows an entry and exit distance axis by axis; RayBox
 * first turns the ray into the box's own frame. RayCapsule takes the nearest of a cylinder hit and
 * two RaySphere hits. RayHitsBounds is a yes-or-no test that, unlike the others, accepts a start
 * inside.
 */
#include "engine/physics/ShapeRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
constexpr float kParallel = 1e-12f;
}  // namespace

bool RayHitsBounds(const Vector3& origin, const Vector3& invDir, float length, const Vector3& min, const Vector3& max) {
  float t0 = 0, t1 = length;
  for (int i = 0; i < 3; ++i) {
    float a = (min[i] - origin[i]) * invDir[i];
    float b = (max[i] - origin[i]) * invDir[i];
    // On a parallel axis the inverse is infinite. An origin strictly between the planes gives -inf
    // and +inf, which narrows nothing; one outside gives two equal infinities and fails below.
    // Only zero times infinity gives NaN.
    if (std::isnan(a) || std::isnan(b)) {  // parallel and on a face plane
      if (origin[i] < min[i] || origin[i] > max[i]) return false;
      continue;
    }
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// Slab test shared by both boxes. A ray starting on the surface and going in hits at 0; one
// starting inside does not hit.
namespace {
bool Slabs(const Vector3& o, const Vector3& inv, float maxT, const Vector3& min, const Vector3& max, float* t, int* axis) {
  float tNear = -std::numeric_limits<float>::infinity(), tFar = maxT;
  *axis = -1;
  for (int i = 0; i < 3; ++i) {
    float a = (min[i] - o[i]) * inv[i];
    float b = (max[i] - o[i]) * inv[i];
    if (std::isnan(a) || std::isnan(b)) {  // parallel, on a face plane
      if (o[i] < min[i] || o[i] > max[i]) return false;
      continue;
    }
    if (a > b) std::swap(a, b);
    // Strictly greater, so a parallel axis, whose near distance is -inf, is never taken as the
    // face that was hit.
    if (a > tNear) {
      tNear = a;
      *axis = i;
    }
    tFar = std::min(tFar, b);
    if (tNear > tFar) return false;
  }
  // For a box from 0 to 1 on x and a ray along +x, a start at -2 enters at 2, while a start at 0.5
  // has its entry at -0.5 and is refused. The small tolerance keeps starts on the surface despite
  // rounding.
  if (*axis < 0 || tNear < -1e-6f) return false;
  *t = std::max(tNear, 0.0f);
  return true;
}
}  // namespace

bool RayAlignedBox(const Vector3& origin, const Vector3& invDir, float maxT, const Vector3& min, const Vector3& max, float* t,
                   Vector3* normal) {
  int axis;
  if (!Slabs(origin, invDir, maxT, min, max, t, &axis)) return false;
  Vector3 n(0.0f);
  n[axis] = invDir[axis] > 0 ? -1.0f : 1.0f;
  *normal = n;
  return true;
}

bool RayBox(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, const Quaternion& rotation,
            const Vector3& half, float* t, Vector3* normal) {
  // The conjugate is the inverse only for a unit quaternion. Rotation keeps lengths, so the
  // distance found in the box's frame also holds in the world.
  const Quaternion inv = glm::conjugate(rotation);
  const Vector3 o = inv * (origin - center);
  const Vector3 d = inv * dir;
  const float infinity = std::numeric_limits<float>::infinity();
  const Vector3 invDir(d.x != 0 ? 1 / d.x : infinity, d.y != 0 ? 1 / d.y : infinity, d.z != 0 ? 1 / d.z : infinity);
  int axis;
  if (!Slabs(o, invDir, maxT, -half, half, t, &axis)) return false;
  Vector3 n(0.0f);
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  *normal = rotation * n;
  return true;
}

bool RaySphere(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, float radius, float* t,
               Vector3* normal) {
  const Vector3 oc = origin - center;
  const float c = glm::dot(oc, oc) - radius * radius;
  if (c < 0) return false;  // inside
  const float b = glm::dot(oc, dir);
  if (b >= 0) return false;  // moving away
  // Solves t*t + 2*b*t + c = 0, which relies on a unit dir. From 5 away with radius 1, heading for
  // the centre: c = 24, b = -5, disc = 1, hit = 4.
  const float disc = b * b - c;
  if (disc < 0) return false;
  const float hit = -b - std::sqrt(disc);
  if (hit < 0 || hit > maxT) return false;
  *t = hit;
  *normal = (oc + dir * hit) / radius;
  return true;
}

bool RayCapsule(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b, float radius,
                float* t, Vector3* normal) {
  const Vector3 ba = b - a;
  const float baba = glm::dot(ba, ba);
  auto closestOnSegment = [&](const Vector3& p) {
    const float s = baba > 0 ? std::clamp(glm::dot(p - a, ba) / baba, 0.0f, 1.0f) : 0.0f;
    return a + ba * s;
  };
  {
    const Vector3 q = closestOnSegment(origin);
    if (glm::dot(origin - q, origin - q) < radius * radius) return false;  // inside
  }
  float best = std::numeric_limits<float>::infinity();
  // The cylinder between the caps.
  if (baba > 0) {
    const Vector3 oa = origin - a;
    const float bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
    const float qa = baba - bard * bard;
    // qa / baba is the squared sine of the angle between ray and axis. Near zero the division
    // below would blow up, and the caps alone decide.
    if (qa > kParallel * baba) {
      const float qb = baba * glm::dot(dir, oa) - baoa * bard;
      const float qc = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
      const float h = qb * qb - qa * qc;
      if (h >= 0) {
        const float hit = (-qb - std::sqrt(h)) / qa;
        // Position along the axis, scaled by baba; outside 0 to baba the hit is on the endless
        // cylinder, not the capsule's side.
        const float y = baoa + hit * bard;
        if (hit >= 0 && y > 0 && y < baba) best = hit;
      }
    }
  }
  // The two caps.
  for (const Vector3* c : {&a, &b}) {
    float hit;
    Vector3 n;
    // The half of each cap's sphere that lies within the capsule needs no special case: from
    // outside, the ray meets the outer surface first, so the smallest distance wins.
    if (RaySphere(origin, dir, maxT, *c, radius, &hit, &n) && hit < best) best = hit;
  }
  if (!(best <= maxT)) return false;
  const Vector3 p = origin + dir * best;
  *t = best;
  *normal = math::Normalized(p - closestOnSegment(p));
  return true;
}

}  // namespace engine::detail
