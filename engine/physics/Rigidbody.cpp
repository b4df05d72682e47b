#include "engine/physics/Rigidbody.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT(Rigidbody);

void Rigidbody::VisitFields(FieldVisitor& v) { Field(v, "isKinematic", isKinematic); }

// Colliders find out at the next sync whether they move now.
void Rigidbody::OnEnable() {
  if (PhysicsWorld* p = PhysicsWorld::Find(world())) p->RigidbodiesChanged();
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* p = PhysicsWorld::Find(world())) p->RigidbodiesChanged();
}

}  // namespace engine
