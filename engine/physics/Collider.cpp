/*
 * Enters a collider into its world's PhysicsWorld when it is enabled and takes it out on disable,
 * destroy or deletion, whichever comes first; the later ones then find physics_ null and do
 * nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::VisitFields(FieldVisitor& v) {
  Field(v, "isTrigger", isTrigger);
  Field(v, "center", center);
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).Register(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (physics_) physics_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the object itself, so its own Rigidbody wins over a parent's.
  for (const Transform* t = transform(); t; t = t->Parent())
    for (auto& c : t->gameObject()->Components())
      if (auto* rb = c->As<Rigidbody>(); rb && rb->enabled() && !rb->IsDestroying()) return rb;
  return nullptr;
}

}  // namespace engine
