#pragma once
// Vector3Extension: ranges, random offsets, rounding and line projections.
#include <vector>

#include "engine/core/Math.h"

namespace KeloExtension::Vector3Extension {

using engine::Vector3;

bool IsInRange(const Vector3& position, const Vector3& target, float range);
Vector3 GetRandomInRange(const Vector3& pos, float rangeX, float rangeY, float rangeZ);
Vector3 GetRandomInRange(const Vector3& pos, float range);
Vector3 Round(const Vector3& v, int decimalPlaces);  // ties to even
Vector3 GetMiddlePoint(const Vector3& a, const Vector3& b);
Vector3 GetProjectionPoint(const Vector3& point, const Vector3& lineVect, const Vector3& linePoint);
// -angle, +angle, then numOfRay steps across the cone (the last repeats +angle), about world up.
std::vector<Vector3> GetConeDirections(const Vector3& direction, float angle, int numOfRay);

}  // namespace KeloExtension::Vector3Extension
