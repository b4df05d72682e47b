#pragma once
// CharacterBody: an upright capsule moved by displacements that stops at solid colliders and
// slides along them (the player, the boat, jumping bots). It applies no gravity of its own.
// It stops at colliders of the layers its object's layer meets, never at those under its own
// object, and starts every move from where its transform is.
#include "engine/physics/Collider.h"

namespace engine {

class CharacterBody final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;            // end to end, including the caps
  float skinWidth = 0.08f;        // gap kept from what it touches
  float slopeLimit = 45.0f;       // degrees; steeper surfaces act as walls
  float stepOffset = 0.3f;        // edges up to this height above the feet are climbed
  float minMoveDistance = 0.0f;   // shorter moves are ignored
  bool enableOverlapRecovery = true;  // push out of colliders it starts inside

  // Moves by `motion` (world units) and returns the CollisionFlags it met on the way.
  int Move(const Vector3& motion);
  // Moves horizontally at `speed` units per second and falls under PhysicsWorld::gravity;
  // returns whether it is grounded afterwards.
  bool SimpleMove(const Vector3& speed);
  // Places the body without sweeping (also works while it is switched off).
  void Teleport(const Vector3& position);

  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // The displacement of the last Move per second of frame time.
  const Vector3& velocity() const { return velocity_; }

  ColliderShape Shape(const Vector3& scale) const override;
  bool KeepsUpright() const override { return true; }
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  Vector3 velocity_{0.0f};
  float fallSpeed_ = 0;
  int flags_ = kCollidedNone;
  bool grounded_ = false;
  bool warnedInactive_ = false;
};

}  // namespace engine
