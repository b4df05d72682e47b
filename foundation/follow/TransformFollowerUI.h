#pragma once
// TransformFollowerUI: a pooled screen widget that sits, every frame, at the screen position of a
// world object (or of the point that object had when it was given).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/RecylableObject.h"

namespace KeloExtension::UI {

class TransformFollowerUI : public RecylableObject {
 public:
  // Where a follower without a target sits, in its layer's coordinates.
  static constexpr engine::Vector2 kNoTargetPos{100, 100};

  // The setters return the follower, so they chain.
  TransformFollowerUI* SetFollowTarget(engine::Transform* target);
  TransformFollowerUI* SetParent(engine::RectTransform* parent);
  TransformFollowerUI* ResetTransform();
  TransformFollowerUI* ResetPos();

  // The layer position under the target (or the captured point); kNoTargetPos without one, and
  // where it is now (with one log line) when the scene has no follower manager.
  engine::Vector2 GetAnchorPos() const;
  // Moves to GetAnchorPos(), slid clear of the HUD's keep-out rectangles (FollowerKeepOut);
  // TargetAnchorPos() stays the point under the target. The follower system calls it every
  // frame after all late updates, with the keep-outs' rectangles taken once for all followers
  // (FollowerKeepOut::ScreenRects): a follower never moves the HUD.
  void Follow();
  void Follow(const std::vector<engine::Rect>& keepOuts);
  // Scale to 1.3, or back to 1, over 0.2 s (in-out sine); each kills the running one.
  void ScaleUp();
  void ScaleDown();
  // The angle of a screen direction in degrees, counter-clockwise from +x.
  static float GetRightZAngle(const engine::Vector3& direction);

  engine::RectTransform* Rect();
  engine::Transform* Target() const { return target.Get(); }
  engine::RectTransform* Parent() const { return parent.Get(); }
  engine::Vector2 TargetAnchorPos() const { return targetAnchorPos; }
  engine::Vector3 TargetPosition() const { return targetPosition; }

  void VisitFields(engine::FieldVisitor& v) override;

  bool notFollowByTransform = false;
  engine::Tween tween;

 protected:
  // The creation hook: fetches the rectangle. Overrides call the base first.
  virtual void SetUp();
  // The per-frame hook, from Update; empty here.
  virtual void OnFrame() {}

  void Awake() override { SetUp(); }
  void Start() override;
  void Update() override { OnFrame(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void KeepClearOfTheHud(const std::vector<engine::Rect>& keepOuts);

  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::RectTransform> parent;
  engine::Vector2 targetAnchorPos{0, 0};
  engine::Vector3 targetPosition{0.0f};
  mutable bool warnedNoManager_ = false;
};

}  // namespace KeloExtension::UI
