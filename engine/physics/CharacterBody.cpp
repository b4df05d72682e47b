#include "engine/physics/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT(CharacterBody);

namespace {
constexpr int kSlideIterations = 6;
constexpr int kRecoveryIterations = 4;
constexpr float kTiny = 1e-6f;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Removes the part of `v` that goes into the plane with normal `n`.
Vector3 ClipInto(const Vector3& v, const Vector3& n) {
  const float d = glm::dot(v, n);
  return d < 0 ? v - n * d : v;
}
}  // namespace

ColliderShape CharacterBody::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = 1;
  s.radius = std::abs(radius) * std::max(scale.x, scale.z);
  s.height = std::abs(height) * scale.y;
  return s;
}

void CharacterBody::VisitFields(FieldVisitor& v) {
  Field(v, "center", center);
  Field(v, "radius", radius);
  Field(v, "height", height);
  Field(v, "skinWidth", skinWidth);
  Field(v, "slopeLimit", slopeLimit);
  Field(v, "stepOffset", stepOffset);
  Field(v, "minMoveDistance", minMoveDistance);
  Field(v, "enableOverlapRecovery", enableOverlapRecovery);
}

void CharacterBody::OnEnable() {
  Collider::OnEnable();
  warnedInactive_ = false;
  velocity_ = Vector3(0.0f);
  fallSpeed_ = 0;
}

int CharacterBody::Move(const Vector3& motion) {
  flags_ = kCollidedNone;
  if (!IsActiveAndEnabled() || !physics_ || !entry_) {
    if (!warnedInactive_) {
      warnedInactive_ = true;
      Log::Warning("[CharacterBody] Move on '" + gameObject()->Path() + "' while it is switched off; ignored");
    }
    velocity_ = Vector3(0.0f);
    return flags_;
  }
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    Log::Warning("[CharacterBody] Move on '" + gameObject()->Path() + "' with a motion that is not a number; ignored");
    return flags_;
  }
  PhysicsWorld& physics = *physics_;
  Transform* t = transform();
  const Vector3 start = t->TransformPoint(center);
  const Vector3 offset = start - t->Position();
  const ColliderShape shape = Shape(glm::abs(t->LossyScale()));
  const float halfHeight = std::max(shape.height * 0.5f, shape.radius);
  const float skin = std::max(skinWidth, 0.0f);
  // Below 90 degrees: following the ground divides by its normal's height.
  const float cosSlope = std::cos(std::clamp(slopeLimit, 0.0f, 89.0f) * math::Deg2Rad);

  Vector3 p = start;
  if (enableOverlapRecovery) {
    for (int i = 0; i < kRecoveryIterations; ++i) {
      const Vector3 push = physics.BodyPenetration(*this, p);
      const float depth = glm::length(push);
      if (depth < kTiny) break;
      p += push + push / depth * skin;
    }
  }

  Vector3 remaining = glm::length(motion) >= minMoveDistance ? motion : Vector3(0.0f);
  Vector3 planes[kSlideIterations];
  int planeCount = 0;
  for (int iter = 0; iter < kSlideIterations && glm::dot(remaining, remaining) > kTiny * kTiny; ++iter) {
    PhysicsWorld::SweepHit hit;
    if (!physics.SweepBody(*this, p, p + remaining, &hit)) {
      p += remaining;
      remaining = Vector3(0.0f);
      break;
    }
    const float length = glm::length(remaining);
    const Vector3 dir = remaining / length;
    const Vector3& n = hit.normal;
    // Stop short of the surface by the skin, measured along its normal.
    const float into = -glm::dot(dir, n);
    const float reach = hit.fraction * length;
    const float travel = std::clamp(reach - (into > 1e-3f ? skin / into : skin), 0.0f, reach);
    p += dir * travel;
    remaining = dir * (length - travel);

    const bool walkable = n.y >= cosSlope - 1e-4f;
    const float feet = p.y - halfHeight;
    // A low edge, not a steep slope: just past the contact there is walkable ground within the
    // step height.
    bool edge = false;
    if (!walkable && n.y > 0 && hit.point.y - feet <= stepOffset) {
      const Vector3 ahead = hit.point - math::Normalized(Horizontal(n)) * 0.05f;
      Vector3 top;
      edge = physics.BodyRay(*this, {ahead.x, feet + stepOffset + skin, ahead.z}, {ahead.x, hit.point.y - 0.01f, ahead.z}, &top) &&
             top.y >= cosSlope - 1e-4f;
    }
    Vector3 plane = n;
    if (walkable) {
      flags_ |= kCollidedBelow;
      // Ground stops the fall outright (no creeping down a walkable slope); sideways motion keeps
      // its pace and follows the ground up or down.
      const Vector3 side = Horizontal(remaining);
      remaining = side + Vector3(0.0f, std::max(remaining.y, 0.0f) - glm::dot(side, n) / n.y, 0.0f);
    } else if (n.y < -0.5f) {
      flags_ |= kCollidedAbove;
      remaining = ClipInto(remaining, n);
    } else {
      flags_ |= kCollidedSides;
      if (edge) {
        // A low edge: keep the sideways motion and rise just enough to pass along the edge's
        // slope (never more than the step height); the next downward move settles on top.
        const Vector3 side = Horizontal(remaining);
        const float lift = std::clamp(-glm::dot(side, n) / n.y, 0.0f, stepOffset);
        remaining = side + Vector3(0.0f, remaining.y + lift, 0.0f);
        if (remaining.y < 0) remaining = ClipInto(remaining, n);
      } else {
        // A wall or a too-steep slope: no climbing. Sideways motion slides along its horizontal
        // normal, a fall slides down its face.
        const Vector3 wall = math::Normalized(Horizontal(n));
        Vector3 side = Horizontal(remaining);
        if (glm::dot(wall, wall) > 0.5f) side = ClipInto(side, wall);
        Vector3 vertical(0.0f, remaining.y, 0.0f);
        vertical = ClipInto(vertical, n);
        remaining = side + vertical;
        if (glm::dot(wall, wall) > 0.5f) plane = wall;
      }
    }
    // Into a crease of two planes: follow the crease, or stop in a corner.
    for (int k = 0; k < planeCount; ++k) {
      if (glm::dot(remaining, planes[k]) >= -kTiny) continue;
      const Vector3 crease = glm::cross(planes[k], plane);
      const float c2 = glm::dot(crease, crease);
      remaining = c2 > kTiny ? crease * (glm::dot(remaining, crease) / c2) : Vector3(0.0f);
      break;
    }
    planes[planeCount++] = plane;
  }

  t->SetPosition(p - offset);
  physics.PlaceNow(*this);
  const float dt = world().time.deltaTime;
  velocity_ = dt > 0 ? (p - start) / dt : Vector3(0.0f);
  grounded_ = (flags_ & kCollidedBelow) != 0;
  return flags_;
}

bool CharacterBody::SimpleMove(const Vector3& speed) {
  const float dt = world().time.deltaTime;
  const Vector3 g = physics_ ? physics_->gravity : Vector3(0.0f, -9.81f, 0.0f);
  fallSpeed_ += g.y * dt;
  Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vector3(0.0f, fallSpeed_ * dt, 0.0f));
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

void CharacterBody::Teleport(const Vector3& position) {
  transform()->SetPosition(position);
  velocity_ = Vector3(0.0f);
  fallSpeed_ = 0;
  grounded_ = false;
  flags_ = kCollidedNone;
  if (physics_) physics_->PlaceNow(*this);
}

}  // namespace engine
