/*
 * Describes a swimming volume through the box colliders on its object and answers where a creature
 * is, where to place one and where it should swim back to. CollectColliders fills the list that
 * all these queries read, so it has to run before them. Entries whose reference yields no box are
 * skipped.
 */
#include "game/sealife/FishPoolR.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(FishPoolR);

void FishPoolR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "surface", surface); }

void FishPoolR::Awake() { CollectColliders(); }

void FishPoolR::CollectColliders() {
  colliders.clear();
  for (engine::BoxCollider* box : gameObject()->GetComponents<engine::BoxCollider>()) {
    box->SetEnabled(false);  // a volume description only
    colliders.emplace_back(box);
  }
}

void FishPoolR::WarnNoBoxes() const {
  // Steering repeats the bounds test again and again, so the flag limits the warning to one per
  // pool.
  if (warnedNoBoxes_) return;
  warnedNoBoxes_ = true;
  engine::Log::Warning("FishPoolR '" + gameObject()->name() +
                       "': no box colliders; creatures are placed at the pool's position and are always out of bounds");
}

float FishPoolR::SurfaceHeight() const { return (surface ? surface.Get() : transform())->Position().y; }

bool FishPoolR::IsInBound(const engine::Vector3& point) const {
  if (colliders.empty()) {
    WarnNoBoxes();
    return false;
  }
  for (const engine::Ref<engine::BoxCollider>& ref : colliders) {
    const engine::BoxCollider* box = ref.Get();
    if (!box) continue;
    // The test is made in the box's own space, so a rotated box needs no special case. With a size
    // of 10 and a centre of 0 on x, 4.9 is inside and 5 is outside.
    const engine::Vector3 local = box->transform()->InverseTransformPoint(point);
    if (std::fabs(local.x - box->center.x) < box->size.x * 0.5f && std::fabs(local.z - box->center.z) < box->size.z * 0.5f)
      return true;
  }
  return false;
}

engine::Vector3 FishPoolR::GetRandomPoint(const engine::BoxCollider& box) const {
  engine::Random& r = world().random;
  const engine::Vector3 half = box.size * 0.5f;
  const engine::Vector3 offset{r.Range(-half.x, half.x), r.Range(-half.y, half.y), r.Range(-half.z, half.z)};
  return box.transform()->TransformPoint(box.center + offset);
}

engine::Vector3 FishPoolR::GetRandomPoint() const {
  std::vector<const engine::BoxCollider*> boxes;
  boxes.reserve(colliders.size());
  for (const auto& ref : colliders)
    if (const engine::BoxCollider* b = ref.Get()) boxes.push_back(b);
  if (boxes.empty()) {
    WarnNoBoxes();
    return transform()->Position();
  }
  float total = 0;
  for (const engine::BoxCollider* b : boxes) total += engine::math::Magnitude(b->size);
  engine::Random& r = world().random;
  // Picks a place along the summed lengths. For lengths 10 and 30 the pick lies between 0 and
  // 39.9, and 12 passes the first sum of 10 and lands in the second box. The outer max keeps the
  // range from turning negative for tiny boxes.
  const float pick = r.Range(0.0f, std::max(0.0f, total - 0.1f));
  float sum = 0;
  for (const engine::BoxCollider* b : boxes) {
    sum += engine::math::Magnitude(b->size);
    if (pick < sum) return GetRandomPoint(*b);
  }
  // Reached when no running sum exceeds the pick, as with boxes of zero size, where both are 0.
  return GetRandomPoint(*boxes[static_cast<size_t>(r.Range(0, static_cast<int>(boxes.size())))]);
}

engine::Vector3 FishPoolR::GetNearestBackPosition(const engine::Vector3& point) const {
  const engine::Vector3 origin = transform()->Position();
  bool found = false;
  engine::Vector3 best = origin;
  float bestDistance = 0;
  for (const auto& ref : colliders) {
    const engine::BoxCollider* box = ref.Get();
    if (!box) continue;
    const engine::Vector3 reference = origin + box->center;
    // Squared distances rank the boxes in the same order, so no root is needed.
    const float d = engine::math::SqrMagnitude(reference - point);
    if (!found || d < bestDistance) {
      found = true;
      best = reference;
      bestDistance = d;
    }
  }
  if (!found) WarnNoBoxes();
  return best;
}
