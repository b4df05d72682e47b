#pragma once
// FishPoolR: a swimming volume made of the box colliders on its object, with a water surface.
// Sea pools, tanks and bags use it; the boxes only describe the volume (they are switched off).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

class FishPoolR : public engine::Component {
 public:
  // World height of `surface`; the pool's own height when it has none.
  float SurfaceHeight() const;
  // Inside at least one box: strictly within half the size on x and z in the box's local space;
  // the height is not tested. False when the pool has no boxes.
  bool IsInBound(const engine::Vector3& point) const;
  // A random point, boxes weighted by the length of their size; the pool's position without boxes.
  engine::Vector3 GetRandomPoint() const;
  engine::Vector3 GetRandomPoint(const engine::BoxCollider& box) const;
  // The box reference point (pool position + box centre) nearest to `point`; the earlier box on a
  // tie; the pool's position without boxes.
  engine::Vector3 GetNearestBackPosition(const engine::Vector3& point) const;

  // Collects the box colliders on this object (and switches them off); runs on Awake, and again
  // when boxes were added afterwards.
  void CollectColliders();
  const std::vector<engine::Ref<engine::BoxCollider>>& Colliders() const { return colliders; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> surface;

 protected:
  void Awake() override;

 private:
  void WarnNoBoxes() const;

  std::vector<engine::Ref<engine::BoxCollider>> colliders;
  mutable bool warnedNoBoxes_ = false;
};
