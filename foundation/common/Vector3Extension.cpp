/*
 * Vector helpers without state of their own. The random points draw from the world's shared
 * generator, so each call advances the sequence other users of it see.
 */
#include "foundation/common/Vector3Extension.h"

#include <cmath>

#include "engine/core/World.h"

namespace KeloExtension::Vector3Extension {

bool IsInRange(const Vector3& position, const Vector3& target, float range) {
  const Vector3 d = position - target;
  // Comparing squares avoids a square root; the boundary counts as in range.
  return glm::dot(d, d) <= range * range;
}

Vector3 GetRandomInRange(const Vector3& p, float rx, float ry, float rz) {
  engine::Random& r = engine::World::Get().random;
  const float x = r.Range(p.x - rx, p.x + rx);
  const float y = r.Range(p.y - ry, p.y + ry);
  const float z = r.Range(p.z - rz, p.z + rz);
  return {x, y, z};
}

Vector3 GetRandomInRange(const Vector3& p, float range) { return GetRandomInRange(p, range, range, range); }

Vector3 Round(const Vector3& v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Works in double and narrows at the end: 2.5 with 0 decimals gives 2, 3.5 gives 4.
  auto r = [&](float c) { return static_cast<float>(std::nearbyint(c * scale) / scale); };  // default mode: to even
  return {r(v.x), r(v.y), r(v.z)};
}

Vector3 GetMiddlePoint(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }

Vector3 GetProjectionPoint(const Vector3& point, const Vector3& lineVect, const Vector3& linePoint) {
  const float len2 = glm::dot(lineVect, lineVect);
  // A near-zero line has no direction, and dividing by its squared length would blow up.
  if (len2 <= 0.0001f) return linePoint;
  return linePoint + lineVect * (glm::dot(point - linePoint, lineVect) / len2);
}

std::vector<Vector3> GetConeDirections(const Vector3& direction, float angle, int numOfRay) {
  auto turn = [&](float degrees) { return engine::math::AngleAxis(degrees, engine::math::Up) * direction; };
  std::vector<Vector3> out{turn(-angle), turn(angle)};
  // Angle 30 with 3 rays adds -10, 10 and 30 after the two edges; with 0 rays the loop never
  // divides.
  for (int i = 1; i <= numOfRay; ++i) out.push_back(turn(2.0f * angle / static_cast<float>(numOfRay) * i - angle));
  return out;
}

}  // namespace KeloExtension::Vector3Extension
