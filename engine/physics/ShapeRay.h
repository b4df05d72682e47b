#pragma once
// Exact ray tests for the primitive volumes. A ray that starts inside a volume does not hit it;
// one that starts on its surface and goes in hits at 0.
// `dir` is a unit vector; a hit reports its distance t in [0, maxT] and the outward normal.
#include "engine/core/Math.h"

namespace engine::detail {

bool RayBox(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, const Quaternion& rotation,
            const Vector3& half, float* t, Vector3* normal);
bool RaySphere(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, float radius, float* t,
               Vector3* normal);
// A capsule around the segment a-b.
bool RayCapsule(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b, float radius,
                float* t, Vector3* normal);
// A box that is not rotated, with the ray given by its inverse direction (1/dir per axis).
bool RayAlignedBox(const Vector3& origin, const Vector3& invDir, float maxT, const Vector3& min, const Vector3& max, float* t,
                   Vector3* normal);
// Whether the segment from `origin` over `length` along `dir` crosses the box [min, max].
bool RayHitsBounds(const Vector3& origin, const Vector3& invDir, float length, const Vector3& min, const Vector3& max);

}  // namespace engine::detail
