/*
 * Turns a world target into an anchored position on the follower's layer, then slides the widget
 * off any keep-out rectangle. Enabling registers it with the world's FollowerSystem, whose pass
 * drives Follow; ResetPos runs the same steps at once for a fresh spawn. The unshifted point stays
 * in targetAnchorPos, and each slide is worked out from it.
 */
#include "foundation/follow/TransformFollowerUI.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/follow/FollowerKeepOut.h"
#include "foundation/follow/FollowerSystem.h"
#include "foundation/follow/TransformFollowerManager.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(TransformFollowerUI);

void TransformFollowerUI::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "notFollowByTransform", notFollowByTransform);
}

void TransformFollowerUI::SetUp() { Rect(); }

engine::RectTransform* TransformFollowerUI::Rect() {
  if (!rect) rect = &engine::RectTransform::Ensure(*gameObject());
  return rect.Get();
}

// Falls back to the transform's parent only when SetParent has not already chosen a layer.
void TransformFollowerUI::Start() {
  if (!parent)
    if (engine::Transform* p = transform()->Parent()) parent = p->gameObject()->GetComponent<engine::RectTransform>();
}

void TransformFollowerUI::OnEnable() { FollowerSystem::Of(world()).Add(this); }

void TransformFollowerUI::OnDisable() {
  // Looks the system up without Of, which would create one just to remove from it.
  if (auto* s = world().GetService<FollowerSystem>()) s->Remove(this);
}

void TransformFollowerUI::OnDestroy() {
  tween.Kill();
  if (auto* s = world().GetService<FollowerSystem>()) s->Remove(this);
}

// Captures the target's position now, for followers with notFollowByTransform set; a null target
// leaves the earlier point in place.
TransformFollowerUI* TransformFollowerUI::SetFollowTarget(engine::Transform* t) {
  target = t;
  if (t) targetPosition = t->Position();
  return this;
}

TransformFollowerUI* TransformFollowerUI::SetParent(engine::RectTransform* p) {
  parent = p;
  return this;
}

TransformFollowerUI* TransformFollowerUI::ResetTransform() {
  transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  transform()->SetLocalScale(engine::Vector3(1.0f));
  return this;
}

// Call after SetFollowTarget and SetParent, since placing reads both.
TransformFollowerUI* TransformFollowerUI::ResetPos() {
  Follow();
  return this;
}

engine::Vector2 TransformFollowerUI::GetAnchorPos() const {
  TransformFollowerManager* manager = TransformFollowerManager::Ins();
  if (!manager) {
    if (!warnedNoManager_)
      TransformFollowerManager::Log().Warning(gameObject()->Path() + ": no TransformFollowerManager in the scene");
    warnedNoManager_ = true;
    return targetAnchorPos;
  }
  if (notFollowByTransform) return manager->GetAnchorPos(parent.Get(), targetPosition);
  if (engine::Transform* t = target.Get()) return manager->GetAnchorPos(parent.Get(), t->Position());
  return kNoTargetPos;
}

void TransformFollowerUI::Follow() { Follow(FollowerKeepOut::ScreenRects(world())); }

void TransformFollowerUI::Follow(const std::vector<engine::Rect>& keepOuts) {
  targetAnchorPos = GetAnchorPos();
  // Must come before the keep-out step, which measures the rectangle where it stands; starting
  // from the unshifted point also stops slides adding up over frames.
  Rect()->SetAnchoredPosition(targetAnchorPos);
  KeepClearOfTheHud(keepOuts);
}

void TransformFollowerUI::KeepClearOfTheHud(const std::vector<engine::Rect>& keepOuts) {
  if (keepOuts.empty()) return;
  engine::RectTransform* layer = parent.Get();
  const engine::Vector2 shift =
      FollowerKeepOut::ClearingShift(Rect()->WorldRect(), keepOuts, layer ? layer->WorldRect() : engine::Rect{});
  if (shift == engine::Vector2{0, 0}) return;
  // The slide is in screen pixels; the anchored position is in the layer's units.
  const engine::Vector3 scale = layer ? layer->transform()->LossyScale() : engine::Vector3(1.0f);
  // A 30 pixel slide on a layer scaled by 1.5 becomes 20 units. A scale near zero leaves the
  // pixels as they are, avoiding a division by zero.
  const auto units = [](float pixels, float s) { return std::fabs(s) > 1e-6f ? pixels / s : pixels; };
  Rect()->SetAnchoredPosition(targetAnchorPos + engine::Vector2{units(shift.x, scale.x), units(shift.y, scale.y)});
}

void TransformFollowerUI::ScaleUp() {
  tween.Kill();
  tween = engine::Tweens::Scale(transform(), 1.3f, 0.2f).SetEase(engine::Ease::InOutSine);
}

void TransformFollowerUI::ScaleDown() {
  tween.Kill();
  tween = engine::Tweens::Scale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::InOutSine);
}

// The result runs from -180 to 180: (0, 1) gives 90 and (0, -1) gives -90. The z part is ignored.
float TransformFollowerUI::GetRightZAngle(const engine::Vector3& direction) {
  return std::atan2(direction.y, direction.x) * 57.29578f;
}

}  // namespace KeloExtension::UI
