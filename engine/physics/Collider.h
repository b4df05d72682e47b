#pragma once
// Collider: the base of every collision volume. Solid ones block character bodies and ray probes;
// trigger ones report overlaps instead. The object's layer decides what it meets.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderEntry;
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center{0.0f};  // local offset of the volume from the object's origin

  // The nearest enabled Rigidbody on this object or an ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // True while the physics world knows it (active, enabled and not being destroyed).
  bool IsRegistered() const { return entry_ != nullptr; }
  // World-space bounds as the physics world last placed them; false when not registered.
  bool GetBounds(Vector3* min, Vector3* max) const;

  void VisitFields(FieldVisitor& v) override;

  // The volume in world units for the object's (absolute) lossy scale.
  virtual ColliderShape Shape(const Vector3& scale) const = 0;
  // Bodies keep their capsule upright whatever the object's rotation.
  virtual bool KeepsUpright() const { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class CharacterBody;
  PhysicsWorld* physics_ = nullptr;
  detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
