#pragma once
// PhysicsWorld: the world's collision scene over Bullet's collision module. It keeps every enabled
// collider's volume in place, reports trigger overlaps at each fixed step, answers ray, sweep and
// overlap queries and moves character bodies.
//
// Trigger reports. A pair reports when one of its colliders is a trigger, the layer matrix lets
// their layers meet, they belong to different objects (and neither sits under the other's
// character body) and at least one of them moves: it has a Rigidbody on its object or an
// ancestor, or is a CharacterBody. Enter comes on the first fixed step of an overlap, Stay on
// every later one, Exit on the first step without it. A collider switched off, deactivated or
// destroyed drops its pairs silently (no Exit on either side); when it comes back with something
// inside, the next step reports a fresh Enter.
// Order within a step: every Exit, then every Enter, then every Stay. Within each, pairs go by
// the order in which their colliders were switched on, earliest first; within a pair the
// trigger's side hears first (of two triggers, the one switched on earlier). A side is the
// collider's object and, when that is a different object, the attached Rigidbody's; every
// component there implementing ITriggerReceiver hears, in component order, enabled or not (so
// that a report can switch it on). A receiver may switch off, deactivate or destroy anything:
// reports that would involve a collider or receiver gone since are skipped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class CharacterBody;

class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(World& world);  // installs itself as the world's service and system
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, made on first use.
  static PhysicsWorld& Of(World& world);
  // The world's physics if it has one.
  static PhysicsWorld* Find(const World& world);

  bool queriesHitTriggers = true;   // what QueryTriggers::UseGlobal means
  bool autoSyncTransforms = false;  // queries first pick up moved transforms (costs a pass over colliders)
  Vector3 gravity{0.0f, -9.81f, 0.0f};  // used by CharacterBody::SimpleMove only

  int Order() const override { return -100; }
  void OnFixedStep() override { Step(); }

  // One fixed step: sync, find trigger overlaps, report.
  void Step();
  // Puts every collider where its transform is now and applies edited fields.
  void SyncTransforms();

  // The layer matrix, symmetric; every pair of layers meets until told otherwise. It decides
  // trigger pairs and what character bodies stop at; queries use their own masks.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const;

  // Queries see colliders where the last sync put them (each fixed step, SyncTransforms, or every
  // query with autoSyncTransforms); colliders switched on since are placed at once. Rays do not
  // report volumes they start inside, mesh triangles count from both sides, and a direction need
  // not be of unit length. The nearest hit within maxDistance of the mask's layers:
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     uint32_t layerMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // A ball swept along the ray; colliders it starts inside are not reported.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, uint32_t layerMask,
                  RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Colliders overlapping the ball, in the order they were switched on.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

  size_t ColliderCount() const;
  size_t OverlapCount() const;  // trigger pairs overlapping since the last step

 private:
  friend class Collider;
  friend class CharacterBody;
  friend class Rigidbody;
  struct Impl;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void RigidbodiesChanged();

  // Character body support: sweeps and overlap recovery for the body's own capsule.
  struct SweepHit {
    float fraction = 1;
    Vector3 normal{0.0f};
    Vector3 point{0.0f};
  };
  bool SweepBody(CharacterBody& body, const Vector3& from, const Vector3& to, SweepHit* hit);
  // A ray against what the body stops at; the normal of the nearest hit.
  bool BodyRay(CharacterBody& body, const Vector3& from, const Vector3& to, Vector3* normal);
  // How far to push the body's capsule centred at `at` out of what it overlaps (zero if nothing).
  Vector3 BodyPenetration(CharacterBody& body, const Vector3& at);
  // Places the collider's volume where its transform is, at once.
  void PlaceNow(Collider& c);

  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
