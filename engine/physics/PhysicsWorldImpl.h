#pragma once
// The physics world's insides, shared by its sources: the record kept per collider, Bullet's
// collision world and the filters. Only the physics sources include this (and so Bullet).
#include <btBulletCollisionCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayGrid.h"

namespace engine {

namespace detail {

// One switched-on collider.
struct ColliderEntry {
  Collider* collider = nullptr;
  CharacterBody* body = nullptr;  // when the collider is a body
  uint64_t serial = 0;            // switch-on order; a collider switched on again gets a new one
  size_t index = 0;               // slot in Impl::entries
  btCollisionObject object;
  std::unique_ptr<btTriangleMesh> mesh;  // before shape: the shape refers to it
  std::unique_ptr<btCollisionShape> shape;
  GridItem grid;
  ColliderShape applied;
  uint64_t version = 0;  // transform version last placed
  Vector3 scale{1.0f};
  uint64_t rigidEpoch = 0;
  uint64_t matrixEpoch = 0;
  const void* mover = nullptr;  // the Rigidbody or body that makes it move; compared, never followed
  int layer = 0;
  bool trigger = false;
  bool inWorld = false;
  bool pending = true;  // switched on, not yet built
  bool warnedLayer = false;
};

constexpr float kSmallest = 1e-4f;  // no volume is thinner than this

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline ColliderEntry* EntryOf(const void* bulletObject) {
  return bulletObject ? static_cast<ColliderEntry*>(static_cast<const btCollisionObject*>(bulletObject)->getUserPointer())
                      : nullptr;
}

// What a query with a layer mask may hit.
struct QueryFilter {
  uint32_t mask = kAllLayers;
  bool triggers = true;
  bool Prefilter(uint32_t layerBit, bool trigger) const { return (mask & layerBit) && (triggers || !trigger); }
  bool Accepts(const ColliderEntry* e) const {
    return e && ((mask >> e->layer) & 1u) && (triggers || !e->trigger) && !e->collider->IsDestroying();
  }
};

// What a character body stops at: solid colliders of layers it meets, not itself or its children.
struct BodyFilter {
  const ColliderEntry* self = nullptr;
  uint32_t mask = kAllLayers;
  bool Prefilter(uint32_t layerBit, bool trigger) const { return (mask & layerBit) && !trigger; }
  bool Accepts(const ColliderEntry* e) const {
    return e && e != self && !e->trigger && ((mask >> e->layer) & 1u) && !e->collider->IsDestroying() &&
           !e->collider->transform()->IsChildOf(self->collider->transform());
  }
};

// Trigger pairs are keyed by the two serials, lower first.
struct PairKey {
  uint64_t a = 0, b = 0;
  auto operator<=>(const PairKey&) const = default;
};
inline PairKey MakeKey(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

bool TriggerPairAllowed(const ColliderEntry& a, const ColliderEntry& b);

// Only pairs that can report enter Bullet's pair cache: solid-solid pairs need no narrow phase,
// character bodies sweep for themselves.
struct TriggerPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace detail

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  detail::TriggerPairFilter pairFilter;
  detail::RayGrid grid;

  std::vector<std::unique_ptr<detail::ColliderEntry>> entries;
  std::unordered_map<uint64_t, detail::ColliderEntry*> bySerial;
  std::vector<detail::ColliderEntry*> pending;
  std::vector<detail::PairKey> pairs;  // overlapping at the last step, sorted
  std::vector<detail::PairKey> scratch;
  uint32_t masks[kLayerCount];
  uint64_t nextSerial = 1;
  uint64_t rigidEpoch = 1;
  uint64_t matrixEpoch = 1;

  Impl();
  // Applies one collider's transform and fields to its Bullet object and grid place.
  void Sync(detail::ColliderEntry& e, bool force);
  // The entry of a serial still switched on and not being destroyed.
  detail::ColliderEntry* Alive(uint64_t serial) const {
    auto it = bySerial.find(serial);
    if (it == bySerial.end() || it->second->collider->IsDestroying()) return nullptr;
    return it->second;
  }
};

}  // namespace engine
