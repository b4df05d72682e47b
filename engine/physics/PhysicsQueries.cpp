// The physics world's queries: rays through the grid with exact tests for the primitive volumes
// (Bullet for meshes), sweeps and overlaps through Bullet, and the character body's support.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeRay.h"

namespace engine {

using detail::BodyFilter;
using detail::Bt;
using detail::ColliderEntry;
using detail::EntryOf;
using detail::Glm;
using detail::CellEntry;
using detail::kSmallest;
using detail::QueryFilter;

namespace {

// Sweeps need an end point: longer ones stop here.
constexpr float kLongestSweep = 10000.0f;

// Collide and Ignore override the world's setting; UseGlobal passes it through.
bool SeesTriggers(QueryTriggers q, bool global) {
  return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && global);
}

// Turns caller input into a unit direction and a length, so that distances along the ray are in
// world units. The outputs are written only on success. An infinite maxDistance is accepted and
// comes out as an infinite length, so users of the length must cope with it.
bool RayInput(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3* dir, float* length) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0)) return false;  // also refuses NaN
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  *dir = direction / len;
  *length = maxDistance;
  return true;
}

// Per-axis reciprocals for the box tests. A zero component gives plus infinity, and so does
// negative zero, which 1 / d would turn into minus infinity: (0, -1, 0) becomes (inf, -1, inf).
Vector3 Inverse(const Vector3& d) {
  const float inf = std::numeric_limits<float>::infinity();
  return {d.x != 0 ? 1 / d.x : inf, d.y != 0 ? 1 / d.y : inf, d.z != 0 ? 1 / d.z : inf};
}

// Where the ray first enters the entry's volume within maxT.
bool RayEntry(const ColliderEntry& e, const Vector3& o, const Vector3& d, const Vector3& inv, float maxT, float* t, Vector3* n) {
  // The primitive tests read the grid item's world-space copy, which Place in PhysicsWorld.cpp
  // fills, so they are as fresh as the last sync.
  const detail::GridItem& g = e.grid;
  switch (g.shape) {
    case detail::GridItem::Shape::AlignedBox:
      return detail::RayAlignedBox(o, inv, maxT, g.center - g.half, g.center + g.half, t, n);
    case detail::GridItem::Shape::Box:
      return detail::RayBox(o, d, maxT, g.center, g.rotation, g.half, t, n);
    case detail::GridItem::Shape::Sphere:
      return detail::RaySphere(o, d, maxT, g.center, g.radius, t, n);
    case detail::GridItem::Shape::Capsule:
      return detail::RayCapsule(o, d, maxT, g.center - g.axis, g.center + g.axis, g.radius, t, n);
    case detail::GridItem::Shape::Other:
      break;
  }
  if (e.applied.kind != ColliderShape::Kind::Mesh || !e.shape) return false;
  // Bullet on the part of the ray inside the mesh's bounds, which keeps its fractions precise.
  float t0 = 0, t1 = maxT;
  // Clips the ray to the bounds one axis at a time. With bounds from 10 to 20 on x and a ray from
  // x = 0 along +x, t0 becomes 10 and t1 becomes 20. Axes the ray barely moves along are skipped
  // to avoid dividing by almost zero. A unit direction has at least one axis that is not skipped,
  // so t1 ends up finite even when maxT is infinite.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) continue;
    float a = (e.grid.min[i] - o[i]) / d[i], b = (e.grid.max[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  // Covers a ray that passes beside the bounds, one that stops short of them, and one that has
  // them behind it, where t1 is negative while t0 stays at 0 or more.
  if (t0 > t1) return false;
  // Flat meshes have flat bounds: keep a little of the ray on either side.
  const float pad = 0.01f + 1e-4f * glm::length(e.grid.max - e.grid.min);
  // The padded piece is still held within 0..maxT, so the padding cannot produce a hit behind the
  // origin or past the limit.
  t0 = std::max(t0 - pad, 0.0f);
  t1 = std::min(t1 + pad, maxT);
  const btVector3 from = Bt(o + d * t0), to = Bt(o + d * t1);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                  const_cast<btCollisionObject*>(&e.object), e.shape.get(), e.object.getWorldTransform(), cb);
  // The fraction runs along the clipped piece, not the whole ray: with t0 = 9.989 and t1 = 20.011,
  // a fraction of 0.5 means t = 15.
  if (!cb.hasHit()) return false;
  *t = t0 + cb.m_closestHitFraction * (t1 - t0);
  *n = math::Normalized(Glm(cb.m_hitNormalWorld));
  if (glm::dot(*n, d) > 0) *n = -*n;  // triangles are two-sided: face the ray
  return true;
}

// The exact test of one cell record: aligned boxes straight from the record, the rest after a
// bounds test. Each item is tested once per walk.
template <class Filter>
const ColliderEntry* TestRecord(const CellEntry& c, uint64_t walk, const Vector3& o, const Vector3& d, const Vector3& inv,
                                float maxT, const Filter& accept, float* t, Vector3* n) {
  // Uses just the values stored in the record, so a refused collider costs no look at its item or
  // entry.
  if (!accept.Prefilter(c.layerBit, c.trigger)) return nullptr;
  if (c.alignedBox ? !detail::RayAlignedBox(o, inv, maxT, c.min, c.max, t, n) : !detail::RayHitsBounds(o, inv, maxT, c.min, c.max))
    return nullptr;
  // One item can have records in several cells, and the stamp marks it as done for this walk.
  // Without it RaycastAll would list a collider once per cell. Each item holds a single stamp, so
  // two walks over the same grid must not run at the same time.
  if (c.item->stamp == walk) return nullptr;
  c.item->stamp = walk;
  const auto* e = static_cast<const ColliderEntry*>(c.item->owner);
  if (!c.alignedBox && !RayEntry(*e, o, d, inv, maxT, t, n)) return nullptr;
  // The full filter is asked last, about entries the ray really hits. By then t and n may already
  // be written, so callers must go by the returned pointer.
  return accept.Accepts(e) ? e : nullptr;
}

// The nearest hit along a ray among the entries `accept` takes.
template <class Filter>
const ColliderEntry* NearestOnRay(detail::RayGrid& grid, const Vector3& o, const Vector3& d, float length, const Filter& accept,
                                  float* distance, Vector3* normal) {
  // On a miss *distance still receives the full length and *normal is left alone; the returned
  // entry tells the two cases apart.
  const Vector3 inv = Inverse(d);
  const ColliderEntry* best = nullptr;
  float bestT = length;
  grid.Walk(o, d, length, [&](const CellEntry& c, uint64_t walk) {
    float t;
    Vector3 n;
    // bestT is also the limit for the next test: after a hit at 12 on a ray of 50, later items are
    // tested up to 12. The !best part lets a first hit at exactly the full length count. On a tie
    // the collider met first stays.
    if (const ColliderEntry* e = TestRecord(c, walk, o, d, inv, bestT, accept, &t, &n); e && (!best || t < bestT)) {
      best = e;
      bestT = t;
      *normal = n;
    }
    // Hands the walk the shortened limit, so it need not go on to cells beyond the best hit.
    return bestT;
  });
  *distance = bestT;
  return best;
}

// Bullet's nearest-hit sweep with our own filter in place of its group and mask test.
template <class Filter>
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, Filter f) : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(EntryOf(proxy->m_clientObject)); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Returning the fraction unchanged drops this hit without shortening the sweep, so a collider
    // further on can still be found. SphereCast turns this on. SweepBody leaves it off, since a
    // body that starts in contact must learn that it is blocked at fraction 0.
    if (skipStartInside && r.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Filter filter;
  bool skipStartInside = false;
};

// Collects what overlaps a probe object, and the deepest push that frees it.
template <class Filter>
struct ContactCollector : btCollisionWorld::ContactResultCallback {
  ContactCollector(const btCollisionObject* p, Filter f) : probe(p), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(EntryOf(proxy->m_clientObject)); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                           int) override {
    // Bullet also reports points that are near but still apart, with a positive distance. Exactly
    // 0 counts as overlapping here.
    const float d = cp.getDistance();
    if (d > 0) return 0;
    const bool probeIsA = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    // Two shapes can share several contact points, so a collider is added only if it is not listed
    // yet.
    if (ColliderEntry* e = EntryOf(other); e && std::find(hits.begin(), hits.end(), e) == hits.end()) hits.push_back(e);
    // deepest starts at 0, so a point that just touches adds a hit but no push.
    if (d < deepest) {
      deepest = d;
      // The normal points from B to A: push the probe along it when it is A.
      const Vector3 n = Glm(cp.m_normalWorldOnB);
      // d is negative here, so -d is the depth. For a normal of (0, 1, 0) and d = -0.2 the push is
      // (0, 0.2, 0) when the probe is A and (0, -0.2, 0) when it is B.
      push = (probeIsA ? n : -n) * -d;
    }
    return 0;
  }
  const btCollisionObject* probe;
  Filter filter;
  std::vector<ColliderEntry*> hits;
  float deepest = 0;
  Vector3 push{0.0f};
};

// The hit holds a plain pointer to the collider and does not keep it alive.
RaycastHit MakeHit(const ColliderEntry* e, const Vector3& point, const Vector3& normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = math::Normalized(normal);
  h.distance = distance;
  h.collider = e ? e->collider : nullptr;
  return h;
}

}  // namespace

// --- queries ---

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit, QueryTriggers triggers) {
  Vector3 dir;
  float len;
  if (!RayInput(origin, direction, maxDistance, &dir, &len)) return false;
  // Newly switched-on colliders have no shape or grid place until a sync, so a waiting one forces
  // it even when autoSyncTransforms is off. With none waiting and the flag off, colliders are
  // found where the last sync put them.
  if (autoSyncTransforms || !impl_->pending.empty()) SyncTransforms();
  float t;
  Vector3 n;
  const ColliderEntry* e = NearestOnRay(impl_->grid, origin, dir, len, QueryFilter{layerMask, SeesTriggers(triggers, queriesHitTriggers)}, &t, &n);
  if (!e) return false;
  // hit may be null when the caller wants a yes or no; on a miss it is left untouched.
  if (hit) *hit = MakeHit(e, origin + dir * t, n, t);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vector3 dir;
  float len;
  if (!RayInput(origin, direction, maxDistance, &dir, &len)) return out;
  if (autoSyncTransforms || !impl_->pending.empty()) SyncTransforms();
  const QueryFilter filter{layerMask, SeesTriggers(triggers, queriesHitTriggers)};
  const Vector3 inv = Inverse(dir);
  impl_->grid.Walk(origin, dir, len, [&](const CellEntry& c, uint64_t walk) {
    float t;
    Vector3 n;
    if (const ColliderEntry* e = TestRecord(c, walk, origin, dir, inv, len, filter, &t, &n)) out.push_back(MakeHit(e, origin + dir * t, n, t));
    // The limit stays at the full length, because a near hit must not hide those behind it.
    return len;
  });
  // Nearest first; equal distances in switch-on order.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // The walk goes cell by cell, so its order is not strictly by distance. The serial makes the
    // result the same from run to run when distances tie.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->entry_->serial < b.collider->entry_->serial;
  });
  return out;
}

// Reports how far the ball's centre travels, not the distance to the contact point. A ball of
// radius 1 sent down from y = 5 onto a floor at y = 0 hits at distance 4, with the point at y = 0;
// over a length of 10 that is a fraction of 0.4.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) {
  Vector3 dir;
  float len;
  if (!RayInput(origin, direction, maxDistance, &dir, &len) || !(radius > 0)) return false;
  // Must come before the end point is computed: the default-style infinite distance would give an
  // end that is not finite, and a fraction of it would mean nothing.
  len = std::min(len, kLongestSweep);
  if (autoSyncTransforms || !impl_->pending.empty()) SyncTransforms();
  btSphereShape ball(radius);
  const btVector3 from = Bt(origin), to = Bt(origin + dir * len);
  ClosestSweep<QueryFilter> cb(from, to, QueryFilter{layerMask, SeesTriggers(triggers, queriesHitTriggers)});
  cb.skipStartInside = true;
  impl_->world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), cb);
  if (!cb.hasHit()) return false;
  Vector3 normal = Glm(cb.m_hitNormalWorld);
  // Callers can rely on a normal that does not point along the sweep, whichever side of a triangle
  // was hit.
  if (glm::dot(normal, dir) > 0) normal = -normal;
  if (hit) *hit = MakeHit(EntryOf(cb.m_hitCollisionObject), Glm(cb.m_hitPointWorld), normal, cb.m_closestHitFraction * len);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  // Written as a negation so that a NaN radius is refused as well.
  if (!(radius > 0)) return out;
  if (autoSyncTransforms || !impl_->pending.empty()) SyncTransforms();
  btSphereShape ball(radius);
  // The probe is not added to the collision world, so it can live on the stack and cannot be found
  // by other queries.
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
  ContactCollector<QueryFilter> cb(&probe, QueryFilter{layerMask, SeesTriggers(triggers, queriesHitTriggers)});
  impl_->world.contactTest(&probe, cb);
  // Bullet reports overlaps in the order of its own tree; sorting by serial gives switch-on order.
  std::sort(cb.hits.begin(), cb.hits.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  for (ColliderEntry* e : cb.hits) out.push_back(e->collider);
  return out;
}

// --- character body support ---

bool PhysicsWorld::SweepBody(CharacterBody& body, const Vector3& from, const Vector3& to, SweepHit* hit) {
  // Syncs for waiting colliders but ignores autoSyncTransforms, so one that merely moved since the
  // last sync is met at its old place. The sync can unregister a collider that is being destroyed,
  // which is why body.entry_ is read after it.
  if (!impl_->pending.empty()) SyncTransforms();
  ColliderEntry* self = body.entry_;
  // The shape is null when it could not be built, and Bullet can sweep only convex shapes, which
  // rules out meshes.
  if (!self || !self->shape || !self->shape->isConvex()) return false;
  const btVector3 a = Bt(from), b = Bt(to);
  ClosestSweep<BodyFilter> cb(a, b, BodyFilter{self, impl_->masks[self->layer]});
  // Both ends have no rotation: the body is swept upright whatever its object's rotation.
  impl_->world.convexSweepTest(static_cast<const btConvexShape*>(self->shape.get()), btTransform(btQuaternion::getIdentity(), a),
                               btTransform(btQuaternion::getIdentity(), b), cb);
  if (!cb.hasHit()) return false;
  btVector3 normal = cb.m_hitNormalWorld;
  // A hit can come without a usable normal; pointing back along the sweep keeps Normalized away
  // from a zero vector whenever the two ends differ.
  if (normal.length2() < 1e-12f) normal = a - b;
  if (normal.dot(b - a) > 0) normal = -normal;  // always facing the body
  hit->fraction = cb.m_closestHitFraction;
  hit->normal = math::Normalized(Glm(normal));
  hit->point = Glm(cb.m_hitPointWorld);
  return true;
}

// Casts a thin ray with the same filter as SweepBody. It does not sync at all, so it sees the grid
// as the last sync left it. *normal is written only on a hit.
bool PhysicsWorld::BodyRay(CharacterBody& body, const Vector3& from, const Vector3& to, Vector3* normal) {
  ColliderEntry* self = body.entry_;
  const float len = glm::length(to - from);
  if (!self || !(len > 1e-12f)) return false;
  float t;
  return NearestOnRay(impl_->grid, from, (to - from) / len, len, BodyFilter{self, impl_->masks[self->layer]}, &t, normal) != nullptr;
}

Vector3 PhysicsWorld::BodyPenetration(CharacterBody& body, const Vector3& at) {
  if (!impl_->pending.empty()) SyncTransforms();
  ColliderEntry* self = body.entry_;
  if (!self || !self->shape) return Vector3(0.0f);
  // Borrows the body's own Bullet object as the probe and puts it back afterwards. Its broadphase
  // box and grid place are not touched; contactTest works out its search box from the object's
  // transform. Without the restore, later tests would find the body at the trial position.
  const btTransform saved = self->object.getWorldTransform();
  self->object.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
  ContactCollector<BodyFilter> cb(&self->object, BodyFilter{self, impl_->masks[self->layer]});
  impl_->world.contactTest(&self->object, cb);
  self->object.setWorldTransform(saved);
  // Zero means nothing overlaps or something just touches. This is the push out of the single
  // deepest contact, so a body wedged between two colliders may still overlap one of them after it
  // is applied.
  return cb.push;
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Collider::GetBounds(Vector3* min, Vector3* max) const {
  if (!entry_) return false;
  // Places just this collider instead of syncing the world. One that is not waiting gives its
  // bounds from the last sync, even if its transform has moved since.
  if (entry_->pending) physics_->PlaceNow(*const_cast<Collider*>(this));
  // A mesh with no valid triangles has an entry but no place in the grid.
  if (!entry_->grid.placed) return false;
  *min = entry_->grid.min;
  *max = entry_->grid.max;
  return true;
}

}  // namespace engine
