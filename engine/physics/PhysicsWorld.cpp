/*
 * Mirrors registered colliders into a Bullet collision world and a grid, and turns trigger
 * overlaps into enter, stay and exit calls. Register only queues an entry; SyncTransforms at the
 * start of Step, or PlaceNow for a single collider, builds its shape and places it. Step then lets
 * Bullet find the touching pairs, merges their sorted list with the previous step's and reports
 * the differences. Pairs hold serial numbers instead of pointers, so a collider that a callback
 * removes is just not found at the next lookup.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerReceiver.h"

namespace engine {

using detail::ColliderEntry;
using detail::PairKey;

namespace detail {

namespace {
// A collider `inner` under a body's own object does not meet that body.
bool OwnedBy(const ColliderEntry& inner, const ColliderEntry& bodyEntry) {
  return bodyEntry.body && inner.collider->transform()->IsChildOf(bodyEntry.collider->transform());
}
}  // namespace

// Looks at roles and ownership, not geometry, and answers the same with a and b swapped. The
// broadphase filter and Step both ask it, so a change here applies to both.
bool TriggerPairAllowed(const ColliderEntry& a, const ColliderEntry& b) {
  if (!a.trigger && !b.trigger) return false;
  if (!a.mover && !b.mover) return false;  // static against static never reports
  // Two volumes with one mover, such as two colliders under the same Rigidbody, travel together
  // and do not report each other.
  if (a.mover && a.mover == b.mover) return false;
  if (a.collider->gameObject() == b.collider->gameObject()) return false;
  return !OwnedBy(a, b) && !OwnedBy(b, a);
}

// Bullet asks this before it lists a pair, and the layers must agree both ways. A rejected pair is
// not asked about again while its bounds keep overlapping, which is why Sync refreshes the proxy
// when a layer, trigger flag or mover changes.
bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const ColliderEntry* a = EntryOf(p0->m_clientObject);
  const ColliderEntry* b = EntryOf(p1->m_clientObject);
  return a && b && TriggerPairAllowed(*a, *b);
}

}  // namespace detail

using detail::Bt;
using detail::EntryOf;
using detail::Glm;
using detail::kSmallest;

// --- set-up ---

PhysicsWorld::Impl::Impl() {
  std::fill(std::begin(masks), std::end(masks), kAllLayers);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  // Pairs of moved volumes are found once per step, tree against tree, not on every move.
  broadphase.m_deferedcollide = true;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  world_.SetService<PhysicsWorld>(this);
  world_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemoveSystem(this);
  // Clears the service only while it is still this one, so a physics world set later keeps its
  // place.
  if (world_.GetService<PhysicsWorld>() == this) world_.SetService<PhysicsWorld>(nullptr);
  // Bullet objects leave the collision world before it goes; colliders forget us.
  for (auto& e : impl_->entries) {
    if (e->inWorld) impl_->world.removeCollisionObject(&e->object);
    // Colliders can outlive this world; with a null physics_ their OnDisable and destructor skip
    // Unregister.
    e->collider->physics_ = nullptr;
    e->collider->entry_ = nullptr;
  }
  impl_->entries.clear();
  impl_.reset();
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (PhysicsWorld* p = world.GetService<PhysicsWorld>()) return *p;
  // The constructor sets the service, so the next call finds this same instance.
  return world.Emplace<PhysicsWorld>(world);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.GetService<PhysicsWorld>(); }

size_t PhysicsWorld::ColliderCount() const { return impl_->entries.size(); }
size_t PhysicsWorld::OverlapCount() const { return impl_->pairs.size(); }

// --- registration ---

void PhysicsWorld::Register(Collider& c) {
  if (c.entry_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->body = dynamic_cast<CharacterBody*>(&c);
  // Serials count up with each registration, so a collider that is switched off and on again comes
  // back as a new one and its old pairs no longer match it.
  e->serial = impl_->nextSerial++;
  e->index = impl_->entries.size();
  // This pointer leads from a Bullet object in a pair or contact back to its entry. It stays valid
  // when the entries vector grows or reorders, because each entry has its own heap allocation.
  e->object.setUserPointer(e.get());
  e->grid.owner = e.get();
  // Bullet skips a pair when both objects sleep, which would lose overlaps between resting
  // volumes.
  e->object.setActivationState(DISABLE_DEACTIVATION);
  c.physics_ = this;
  c.entry_ = e.get();
  impl_->bySerial[e->serial] = e.get();
  impl_->pending.push_back(e.get());
  impl_->entries.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return;
  if (e->inWorld) impl_->world.removeCollisionObject(&e->object);
  impl_->grid.Remove(e->grid);
  if (e->pending) std::erase(impl_->pending, e);
  impl_->bySerial.erase(e->serial);
  // Its pairs stay listed until the next step, which drops them without an exit.
  c.physics_ = nullptr;
  c.entry_ = nullptr;
  auto& v = impl_->entries;
  const size_t i = e->index;
  // Constant-time removal: the last entry fills the gap and gets its new index. Of five entries,
  // removing index 1 moves the one at index 4 there, so the order of entries means nothing.
  if (i != v.size() - 1) {
    std::swap(v[i], v.back());
    v[i]->index = i;
  }
  v.pop_back();
}

// Marks every cached mover as stale; each entry looks its Rigidbody up again at its next Sync,
// which saves walking the ancestors of unmoved colliders on every step.
void PhysicsWorld::RigidbodiesChanged() { ++impl_->rigidEpoch; }

// --- keeping Bullet's copy in step ---

namespace {

// Layer 31 lands in the sign bit; the filter only tests for nonzero, so a negative group works.
int ToGroup(int layer) { return static_cast<int>(1u << layer); }
int ToMask(uint32_t mask) { return static_cast<int>(mask); }

std::unique_ptr<btCollisionShape> BuildConvex(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(btVector3(std::max(s.halfExtents.x, kSmallest), std::max(s.halfExtents.y, kSmallest),
                                                    std::max(s.halfExtents.z, kSmallest)));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kSmallest));
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(s.radius, kSmallest);
      // Height is measured end to end, but Bullet wants the distance between the cap centres:
      // radius 0.5 and height 2 give 1. A height below the diameter gives 0, which leaves a
      // sphere.
      const float cylinder = std::max(s.height - 2 * r, 0.0f);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Mesh:
      break;
  }
  return nullptr;
}

// False (with one log line) when the mesh has nothing to collide with.
bool BuildMesh(const ColliderShape& s, const Collider& c, std::unique_ptr<btTriangleMesh>* mesh,
               std::unique_ptr<btCollisionShape>* shape) {
  const std::string where = std::string(c.TypeName()) + " on '" + c.gameObject()->Path() + "'";
  if (!s.vertices || !s.triangles || s.triangles->size() < 3) {
    Log::Error("[Physics] " + where + " has no triangles");
    return false;
  }
  const auto& v = *s.vertices;
  const auto& t = *s.triangles;
  auto m = std::make_unique<btTriangleMesh>();
  size_t bad = 0;
  // An incomplete triangle at the end is left out: with 7 indices the loop runs for 0 and 3, and
  // index 6 goes unused.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const int a = t[i], b = t[i + 1], c3 = t[i + 2];
    const int n = static_cast<int>(v.size());
    if (a < 0 || b < 0 || c3 < 0 || a >= n || b >= n || c3 >= n) {
      ++bad;
      continue;
    }
    // The scale is baked into the triangles, so a new scale means building the mesh again, not
    // just moving it.
    m->addTriangle(Bt(v[a] * s.scale), Bt(v[b] * s.scale), Bt(v[c3] * s.scale));
  }
  if (bad) Log::Warning("[Physics] " + where + ": skipped " + std::to_string(bad) + " triangles with indices out of range");
  if (t.size() % 3) Log::Warning("[Physics] " + where + ": triangle list length is not a multiple of 3");
  if (m->getNumTriangles() == 0) {
    Log::Error("[Physics] " + where + " has no valid triangles");
    return false;
  }
  *shape = std::make_unique<btBvhTriangleMeshShape>(m.get(), true);
  *mesh = std::move(m);
  return true;
}

// The result is used as a shift and as an index into masks, so it must stay within 0..31. The
// error is logged once per registration, not at every sync.
int ValidLayer(ColliderEntry& e) {
  const int layer = e.collider->gameObject()->layer();
  if (layer >= 0 && layer < kLayerCount) return layer;
  if (!e.warnedLayer) {
    e.warnedLayer = true;
    Log::Error("[Physics] '" + e.collider->gameObject()->Path() + "' has layer " + std::to_string(layer) +
               ", outside 0..31; using layer 0");
  }
  return 0;
}

// Places the Bullet object and keeps the grid item's copy for exact ray tests.
void Place(ColliderEntry& e) {
  const Collider& c = *e.collider;
  const Transform* t = c.transform();
  const Vector3 p = t->TransformPoint(c.center);
  const Quaternion q = c.KeepsUpright() ? Quaternion(1, 0, 0, 0) : t->Rotation();
  // Quaternion takes w first, as the identity above shows; btQuaternion takes it last.
  e.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p)));
  detail::GridItem& g = e.grid;
  const ColliderShape& s = e.applied;
  g.center = p;
  g.rotation = q;
  g.radius = std::max(s.radius, kSmallest);
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      g.half = glm::max(s.halfExtents, Vector3(kSmallest));
      // A w of 1 or -1 both mean no rotation, hence the inner abs; such a box can be tested
      // without rotating the ray.
      g.shape = std::abs(std::abs(q.w) - 1) < 1e-7f ? detail::GridItem::Shape::AlignedBox : detail::GridItem::Shape::Box;
      break;
    case ColliderShape::Kind::Sphere:
      g.shape = detail::GridItem::Shape::Sphere;
      break;
    case ColliderShape::Kind::Capsule: {
      g.shape = detail::GridItem::Shape::Capsule;
      Vector3 axis(0.0f);
      // The offset from the capsule's centre to a cap's centre, turned into world space below:
      // height 2 and radius 0.5 give 0.5.
      axis[s.axis] = std::max(s.height * 0.5f - g.radius, 0.0f);
      g.axis = q * axis;
      break;
    }
    case ColliderShape::Kind::Mesh:
      g.shape = detail::GridItem::Shape::Other;
      break;
  }
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
  if (!impl_->pending.empty()) {
    std::vector<ColliderEntry*> batch;
    // Taking the list out first keeps a registration made during the loop from changing the vector
    // being walked.
    batch.swap(impl_->pending);
    for (ColliderEntry* e : batch) e->pending = false;
    for (ColliderEntry* e : batch)
      if (!e->collider->IsDestroying()) impl_->Sync(*e, true);
    // A scene load inserts hundreds at once; a balanced tree keeps queries fast.
    if (batch.size() >= 64) impl_->broadphase.optimize();
  }
  auto& v = impl_->entries;
  for (size_t i = 0; i < v.size();) {
    ColliderEntry& e = *v[i];
    // Destroyed but not yet deleted: it leaves now, silently, like a switched-off one.
    if (e.collider->IsDestroying()) {
      Unregister(*e.collider);
      // Slot i now holds the former last entry, if one was left, and it still needs its sync, so i
      // does not advance.
      continue;
    }
    impl_->Sync(e, false);
    ++i;
  }
}

// Compares the collider with what was last applied and does the least that catches up: a bounds
// update for a move, a proxy refresh for new filtering, removal and re-insertion for a new shape.
// With force the entry counts as moved and reshaped, which the first sync needs.
void PhysicsWorld::Impl::Sync(ColliderEntry& e, bool force) {
  Collider& c = *e.collider;
  Transform* t = c.transform();
  const uint64_t version = t->Version();
  const bool moved = force || version != e.version;
  if (moved) {
    e.version = version;
    e.scale = glm::abs(t->LossyScale());
  }
  const void* mover = e.mover;
  if (moved || e.rigidEpoch != rigidEpoch) {
    e.rigidEpoch = rigidEpoch;
    // A character body is its own mover; other colliders take their nearest enabled Rigidbody, and
    // null means static.
    mover = e.body ? static_cast<const void*>(e.body) : static_cast<const void*>(c.attachedRigidbody());
  }
  const ColliderShape shape = c.Shape(e.scale);
  const int layer = ValidLayer(e);
  // A character body stays solid even when its isTrigger is set.
  const bool trigger = c.isTrigger && !e.body;
  // Must be worked out before the assignments below overwrite the old values it compares with.
  const bool refilter = layer != e.layer || trigger != e.trigger || mover != e.mover || e.matrixEpoch != matrixEpoch;
  const bool reshape = force || !(shape == e.applied);
  e.layer = layer;
  e.trigger = trigger;
  e.mover = mover;
  e.matrixEpoch = matrixEpoch;

  if (reshape) {
    // Stored even if the build fails, so a broken mesh is not rebuilt and logged again at every
    // step.
    e.applied = shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> built;
    const bool ok = shape.kind == ColliderShape::Kind::Mesh ? BuildMesh(shape, c, &mesh, &built) : (built = BuildConvex(shape)) != nullptr;
    // Removal also drops the pairs and contacts Bullet cached for the old shape; the object is
    // added again further down.
    if (e.inWorld) {
      world.removeCollisionObject(&e.object);
      e.inWorld = false;
    }
    if (!ok) {  // stays out until its fields change
      grid.Remove(e.grid);
      e.object.setCollisionShape(nullptr);
      e.shape.reset();
      e.mesh.reset();
      return;
    }
    e.object.setCollisionShape(built.get());
    e.shape = std::move(built);  // the old shape goes before the mesh it used
    e.mesh = std::move(mesh);
  }
  if (!e.shape) return;
  if (moved || reshape) Place(e);
  const int group = ToGroup(layer);
  const int mask = ToMask(masks[layer]);
  if (!e.inWorld) {
    world.addCollisionObject(&e.object, group, mask);
    e.inWorld = true;
  } else if (refilter) {
    // A new proxy re-runs the pair filter; overlaps carry on under the same serials.
    e.object.getBroadphaseHandle()->m_collisionFilterGroup = group;
    e.object.getBroadphaseHandle()->m_collisionFilterMask = mask;
    world.refreshBroadphaseProxy(&e.object);
    world.updateSingleAabb(&e.object);
  } else if (moved) {
    world.updateSingleAabb(&e.object);
  }
  // The grid stores the layer bit and trigger flag along with the bounds, so new filtering alone
  // also has to reach it.
  if (moved || reshape || refilter) {
    btVector3 min, max;
    e.shape->getAabb(e.object.getWorldTransform(), min, max);
    grid.Place(e.grid, Glm(min), Glm(max), 1u << layer, trigger);
  }
}

// Brings one collider up to date between steps, as CharacterBody needs after Move and Teleport.
// One that is still pending gets its forced first sync here and leaves the queue, so it is not
// built twice.
void PhysicsWorld::PlaceNow(Collider& c) {
  if (!c.entry_) return;
  if (c.entry_->pending) {
    std::erase(impl_->pending, c.entry_);
    c.entry_->pending = false;
    impl_->Sync(*c.entry_, true);
  } else {
    impl_->Sync(*c.entry_, false);
  }
}

// --- the layer matrix ---

static bool CheckLayers(int a, int b) {
  if (a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount) return true;
  Log::Error("[Physics] IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
  return false;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!CheckLayers(a, b)) return;
  // Keeps the matrix symmetric: ignoring layers 3 and 5 clears bit 5 in masks[3] and bit 3 in
  // masks[5].
  auto set = [&](int x, int y) {
    if (ignore) impl_->masks[x] &= ~(1u << y);
    else impl_->masks[x] |= 1u << y;
  };
  set(a, b);
  set(b, a);
  // Nothing is refiltered yet; each collider notices the new epoch at its next Sync. A trigger
  // pair that was overlapping and is now ignored gets its exit in the next Step.
  ++impl_->matrixEpoch;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // A layer out of range is logged and reads as not ignored.
  if (!CheckLayers(a, b)) return false;
  return !((impl_->masks[a] >> b) & 1u);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? impl_->masks[layer] : 0u;
}

// --- the fixed step ---

namespace {

enum class Report { Exit, Enter, Stay };

struct Receiver {
  ITriggerReceiver* receiver;
  std::shared_ptr<detail::Anchor> anchor;  // reads null once the component is deleted
};

// Copies the receivers out before any is called, since a callback may add or remove components on
// the object being walked.
void CollectReceivers(GameObject* g, std::vector<Receiver>* out) {
  for (auto& comp : g->Components()) {
    if (comp->IsDestroying() || !comp->HasAwoken()) continue;
    if (auto* r = comp->As<ITriggerReceiver>()) out->push_back({r, comp->GetAnchor()});
  }
}

}  // namespace

void PhysicsWorld::Step() {
  SyncTransforms();
  Impl& m = *impl_;
  // With deferred collision set, this is where the pairs of moved volumes are found; the dispatch
  // after it fills their contact manifolds.
  m.broadphase.calculateOverlappingPairs(&m.dispatcher);
  m.dispatcher.dispatchAllCollisionPairs(m.broadphase.getOverlappingPairCache(), m.world.getDispatchInfo(), &m.dispatcher);

  // Borrows the scratch vector; the swap after the merge leaves the older list there, so both
  // buffers keep their memory from step to step.
  auto& now = m.scratch;
  now.clear();
  const int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
    if (pm->getNumContacts() == 0) continue;
    const ColliderEntry* a = EntryOf(pm->getBody0());
    const ColliderEntry* b = EntryOf(pm->getBody1());
    if (!a || !b || !TriggerPairAllowed(*a, *b)) continue;
    // Points kept from earlier steps are re-measured against where the bodies are now.
    pm->refreshContactPoints(pm->getBody0()->getWorldTransform(), pm->getBody1()->getWorldTransform());
    bool touching = false;
    // A negative distance means penetration. Bullet also keeps points for shapes that are merely
    // close, and those do not count as touching.
    for (int k = 0; k < pm->getNumContacts() && !touching; ++k) touching = pm->getContactPoint(k).getDistance() < 0;
    if (touching) now.push_back(detail::MakeKey(a->serial, b->serial));
  }
  // The merge needs both lists sorted and without duplicates; a pair listed twice would enter
  // twice.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<std::pair<Report, PairKey>> reports;
  std::vector<PairKey> stays;
  const auto& before = m.pairs;
  // Walks both sorted lists together. With pairs P, Q before and Q, R now, P exits, Q stays and R
  // enters.
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      // Ended. A pair with a collider that went away meanwhile ends silently.
      if (m.Alive(before[i].a) && m.Alive(before[i].b)) reports.emplace_back(Report::Exit, before[i]);
      ++i;
    } else if (i == before.size() || now[j] < before[i]) {
      reports.emplace_back(Report::Enter, now[j++]);
    } else {
      stays.push_back(now[j]);
      ++i;
      ++j;
    }
  }
  m.pairs.swap(now);
  // Exits came first in the merge only by key; put every exit before every enter.
  std::stable_partition(reports.begin(), reports.end(), [](auto& r) { return r.first == Report::Exit; });
  // Stays go last, after exits and enters; a new pair hears only its enter in this step and its
  // first stay in the next.
  for (const PairKey& k : stays) reports.emplace_back(Report::Stay, k);

  std::vector<Receiver> receivers;
  for (const auto& [kind, key] : reports) {
    // The trigger's side hears first; between two triggers, the earlier switched on.
    uint64_t first = key.a, second = key.b;
    if (ColliderEntry* a = m.Alive(key.a); a && !a->trigger) std::swap(first, second);
    for (int side = 0; side < 2; ++side) {
      ColliderEntry* self = m.Alive(side == 0 ? first : second);
      ColliderEntry* other = m.Alive(side == 0 ? second : first);
      // Both colliders must still be registered, so losing either ends the pair for the second
      // side too.
      if (!self || !other) break;
      receivers.clear();
      GameObject* g = self->collider->gameObject();
      CollectReceivers(g, &receivers);
      // A Rigidbody further up hears for its child colliders as well; the check against g keeps
      // receivers on the same object from being called twice.
      if (Rigidbody* rb = self->collider->attachedRigidbody(); rb && rb->gameObject() != g)
        CollectReceivers(rb->gameObject(), &receivers);
      // Copied out because a callback may unregister a collider and free its entry, after which
      // self and other must not be read.
      const uint64_t selfSerial = self->serial, otherSerial = other->serial;
      for (const Receiver& r : receivers) {
        // Anything may have changed during the previous call.
        self = m.Alive(selfSerial);
        other = m.Alive(otherSerial);
        if (!self || !other) break;
        const auto* comp = static_cast<const Component*>(r.anchor->ptr);
        if (!comp || comp->IsDestroying()) continue;
        Collider& o = *other->collider;
        if (kind == Report::Enter) r.receiver->OnTriggerEnter(o);
        else if (kind == Report::Stay) r.receiver->OnTriggerStay(o);
        else r.receiver->OnTriggerExit(o);
      }
    }
  }
}

}  // namespace engine
