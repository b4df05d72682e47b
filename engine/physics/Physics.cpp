/*
 * Forwards static calls to the physics of whichever World is current, looked up afresh on each
 * call, so nothing here goes stale when the current world changes. The queries look through
 * Current and give false or an empty list when it finds nothing. Setting a layer rule is the
 * exception: it creates the physics world if needed, because the rule has to be stored somewhere.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null both when no world is current and when the current one has no physics yet; looking does not
// create it.
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? PhysicsWorld::Find(*w) : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p && p->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p ? p->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p && p->SphereCast(origin, radius, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Of rather than Current: a rule set before the first collider exists still finds masks to go
  // into.
  if (World* w = World::Current()) PhysicsWorld::Of(*w).IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* p = Current();
  return p && p->GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

}  // namespace engine
