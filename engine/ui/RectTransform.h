#pragma once
// RectTransform: a widget's rectangle within its parent's, next to the object's Transform.
// Anchors are fractions of the parent's rectangle; the pivot is the point of the own rectangle
// that the anchored position places (relative to the anchors' reference point); the size is the
// anchors' span plus sizeDelta. Rotation and scale are the Transform's. The rectangle's placement
// is written into the Transform's local position, so world space is canvas space: for a screen
// canvas, screen pixels with the origin at the bottom left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiParts.h"

namespace engine {

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  // Follows the Transform when something moved it (a tween on the local position).
  Vector2 AnchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 OffsetMin();
  Vector2 OffsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own local space (x, y: the lower-left corner relative to the pivot).
  Rect GetRect() const;
  Vector2 Size() const;
  // Corners in local or world space: lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;
  // The world corners' bounding box: screen pixels (origin bottom-left) on a screen canvas.
  Rect WorldRect() const;

  RectTransform* ParentRect() const;
  // The RectTransforms of its children in sibling order (null for children without one).
  const std::vector<RectTransform*>& ChildRects() const;
  // Its size inside a parent of that size (a root canvas ignores the parent).
  Vector2 SizeIn(Vector2 parentSize) const;
  // Writes the placement into the Transform now (the canvas does this on every layout pass).
  void UpdatePlacement();

  // The object's RectTransform, added when missing.
  static RectTransform& Ensure(GameObject& g);
  const UiParts& Parts() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class CanvasSystem;
  friend class Canvas;
  friend class LayoutUtility;
  Vector2 ParentSize(Vector2* parentPivot) const;
  Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;
  void SyncFromTransform();
  // Places it again if it moved to another parent since it was last placed.
  void EnsurePlaced() const;
  void Place(Vector2 parentSize, Vector2 parentPivot);
  bool DrivenByCanvas() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  // What was last written to the Transform, to notice moves made by others.
  bool placed_ = false;
  Vector2 placedLocal_{0, 0};
  const Transform* placedParent_ = nullptr;

  mutable UiParts parts_;
  mutable uint64_t partsEpoch_ = 0;
  mutable size_t partsCount_ = SIZE_MAX;

  // Looked up once and kept while the hierarchy and the objects' components stay the same.
  mutable RectTransform* parentRect_ = nullptr;
  mutable const Transform* parentRectOf_ = nullptr;
  mutable size_t parentRectCount_ = 0;
  mutable uint64_t parentRectEpoch_ = 0;
  mutable std::vector<RectTransform*> childRects_;
  mutable std::vector<Transform*> childTransforms_;
  mutable uint64_t childEpoch_ = 0;

  // Layout pass scratch: the sizes reported to a parent layout group, per axis.
  uint64_t layoutPass_[2] = {0, 0};
  float layoutMin_[2] = {0, 0}, layoutPreferred_[2] = {0, 0}, layoutFlexible_[2] = {0, 0};
};

}  // namespace engine
