/*
 * Gives game code static access to ray, sweep and overlap queries and to the layer matrix, without
 * holding a PhysicsWorld.
 */
#pragma once
// Physics: the query helpers game code calls, through the current world's physics.
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Without a current world or physics they find nothing.
class Physics {
 public:
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  // maxDistance has no default here, and PhysicsWorld cuts longer sweeps to 10000 units. Colliders
  // the ball already touches at the start are passed over.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         uint32_t layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Unlike the casts, the default mask includes the Ignore Raycast layer.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Works both ways round, and ignore = false lets the layers meet again. Queries go by their own
  // layerMask instead.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void SyncTransforms();
};

}  // namespace engine
