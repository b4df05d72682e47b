/*
 * Works out a widget's rectangle from its parent's size and its own anchors, pivot and sizeDelta,
 * and keeps the Transform's local position in step with it. A change of anchors, pivot or size
 * places the widget and then its descendants at once, so positions read right afterwards are
 * current. The last position and parent written are remembered, which is how moves made directly
 * on the Transform and changes of parent are noticed. Lookups of parts, parent and children are
 * cached against a shared epoch that goes up when a RectTransform awakes.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ENGINE_COMPONENT(RectTransform);

void RectTransform::VisitFields(FieldVisitor& v) {
  // Folds in a move made directly on the Transform, so that the anchoredPosition visited below is
  // current.
  if (!v.IsLoading()) SyncFromTransform();
  Field(v, "anchorMin", anchorMin_);
  Field(v, "anchorMax", anchorMax_);
  Field(v, "anchoredPosition", anchoredPosition_);
  Field(v, "sizeDelta", sizeDelta_);
  Field(v, "pivot", pivot_);
  if (v.IsLoading()) {
    placed_ = false;  // the loaded placement wins over whatever the Transform holds
    ui::Changed(*this);
  }
}

void RectTransform::Awake() {
  ++ui::CountersOf(*this).partsEpoch;  // parents that looked for one on this object before must look again
  UpdatePlacement();
}
void RectTransform::OnEnable() { ui::Changed(*this); }
void RectTransform::OnDisable() { ui::Changed(*this); }

void RectTransform::OnDestroy() { ui::PartsGone(*this); }

RectTransform& RectTransform::Ensure(GameObject& g) {
  if (auto* r = g.GetComponent<RectTransform>()) return *r;
  return *g.AddComponent<RectTransform>();
}

// Rebuilds the cached parts when the epoch or the component count differs. The first component of
// each kind wins, while layoutElements and filters gather every match. The reference returned is
// to the cache itself, so a later rebuild changes what it shows.
const UiParts& RectTransform::Parts() const {
  const auto& comps = gameObject()->Components();
  const uint64_t epoch = ui::CountersOf(*this).partsEpoch;
  if (partsEpoch_ == epoch && partsCount_ == comps.size()) return parts_;
  parts_ = UiParts{};
  for (const auto& up : comps) {
    Component* c = up.get();
    // A dying component can still be in the list; caching it would leave a pointer that soon
    // dangles.
    if (c->IsDestroying()) continue;
    if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(c);
    if (!parts_.scaler) parts_.scaler = dynamic_cast<CanvasScaler*>(c);
    if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(c);
    if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(c);
    if (!parts_.mask) parts_.mask = dynamic_cast<RectMask*>(c);
    if (!parts_.safeArea) parts_.safeArea = dynamic_cast<SafeArea*>(c);
    if (!parts_.layoutGroup) parts_.layoutGroup = dynamic_cast<LayoutGroup*>(c);
    if (!parts_.fitter) parts_.fitter = dynamic_cast<ContentSizeFitter*>(c);
    if (!parts_.layoutElement) parts_.layoutElement = dynamic_cast<LayoutElement*>(c);
    if (!parts_.scrollRect) parts_.scrollRect = dynamic_cast<ScrollRect*>(c);
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.layoutElements.push_back(e);
    if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c)) parts_.filters.push_back(f);
  }
  partsEpoch_ = epoch;
  partsCount_ = comps.size();
  return parts_;
}

// Looks at the direct parent only. A null answer is cached too, and a component added to the
// parent changes its count, which forces a new lookup.
RectTransform* RectTransform::ParentRect() const {
  const Transform* p = transform()->Parent();
  if (!p) return nullptr;
  const size_t count = p->gameObject()->Components().size();
  const uint64_t epoch = ui::CountersOf(*this).partsEpoch;
  if (p != parentRectOf_ || count != parentRectCount_ || parentRectEpoch_ != epoch) {
    parentRect_ = p->gameObject()->GetComponent<RectTransform>();
    parentRectOf_ = p;
    parentRectCount_ = count;
    parentRectEpoch_ = epoch;
  }
  return parentRect_;
}

const std::vector<RectTransform*>& RectTransform::ChildRects() const {
  const auto& kids = transform()->Children();
  const uint64_t epoch = ui::CountersOf(*this).partsEpoch;
  // The whole child list is compared, so reordering siblings refreshes the cache as well as adding
  // or removing one.
  if (childEpoch_ != epoch || kids != childTransforms_) {
    childTransforms_ = kids;
    childRects_.resize(kids.size());
    for (size_t i = 0; i < kids.size(); ++i) childRects_[i] = kids[i]->gameObject()->GetComponent<RectTransform>();
    childEpoch_ = epoch;
  }
  return childRects_;
}

// A canvas nested under another rectangle is sized by its anchors like other widgets; one without
// a parent rectangle takes the canvas's root size.
bool RectTransform::DrivenByCanvas() const { return Parts().canvas && !ParentRect(); }

// Recurses upwards, as the parent's Size() asks for its own parent's size. Without a parent
// rectangle the size is zero, so the anchors add nothing and sizeDelta alone is the size.
Vector2 RectTransform::ParentSize(Vector2* parentPivot) const {
  if (RectTransform* p = ParentRect()) {
    if (parentPivot) *parentPivot = p->pivot_;
    return p->Size();
  }
  if (parentPivot) *parentPivot = {0, 0};
  return {0, 0};
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  if (DrivenByCanvas()) return Parts().canvas->RootSize();
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::Size() const {
  if (DrivenByCanvas()) return Parts().canvas->RootSize();
  // In a parent 800 wide, anchors 0.25 to 0.75 with a sizeDelta of -20 give 400 - 20 = 380.
  return ParentSize(nullptr) * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
  const Vector2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, relative to the parent's pivot, that the anchored position counts from. A parent 800
// wide with pivot 0.5 starts at -400; anchors 0.25 and 0.75 lie at -200 and 200, and an own pivot
// of 0.5 picks 0 between them.
Vector2 RectTransform::AnchorReference(Vector2 parentSize, Vector2 parentPivot) const {
  const Vector2 parentMin = -parentPivot * parentSize;
  const Vector2 lo = parentMin + anchorMin_ * parentSize;
  const Vector2 hi = parentMin + anchorMax_ * parentSize;
  return lo + (hi - lo) * pivot_;
}

void RectTransform::SyncFromTransform() {
  if (!placed_) return;
  const Vector3 lp = transform()->LocalPosition();
  const Vector2 now{lp.x, lp.y};
  if (now == placedLocal_) return;
  // Only the difference is added: placed at x = 10 and tweened to 15, the anchored position gains
  // 5.
  anchoredPosition_ += now - placedLocal_;
  placedLocal_ = now;
}

void RectTransform::EnsurePlaced() const {
  if (!placed_ || transform()->Parent() != placedParent_) const_cast<RectTransform*>(this)->UpdatePlacement();
}

void RectTransform::Place(Vector2 parentSize, Vector2 parentPivot) {
  if (DrivenByCanvas()) return;
  // This must come before SyncFromTransform, which would otherwise take the difference between two
  // parents' spaces for a move. Resetting placedLocal_ here leaves it nothing to add.
  if (placed_ && transform()->Parent() != placedParent_) {
    // Moved to another parent: the Transform says where it now is; read the anchored position
    // back from it (so a move that kept the world position keeps it).
    const Vector3 lp = transform()->LocalPosition();
    anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(parentSize, parentPivot);
    placedLocal_ = {lp.x, lp.y};
    placedParent_ = transform()->Parent();
    ui::Changed(*this);
  }
  SyncFromTransform();
  const Vector2 local = AnchorReference(parentSize, parentPivot) + anchoredPosition_;
  const Vector3 lp = transform()->LocalPosition();
  // Writes only on a difference, and passes z through because the rectangle has no say in depth.
  if (!placed_ || lp.x != local.x || lp.y != local.y) transform()->SetLocalPosition({local.x, local.y, lp.z});
  placed_ = true;
  placedLocal_ = local;
  placedParent_ = transform()->Parent();
}

void RectTransform::UpdatePlacement() {
  Vector2 pivot;
  const Vector2 size = ParentSize(&pivot);
  Place(size, pivot);
}

namespace {
// A change of size or pivot moves the children's reference points: place them again now, so
// that reading a child's corners right after is correct.
void PlaceChildren(RectTransform& r) {
  // A child without a RectTransform ends the walk on its branch, since a rectangle below it has no
  // parent rectangle to follow.
  for (RectTransform* cr : r.ChildRects())
    if (cr) {
      cr->UpdatePlacement();
      PlaceChildren(*cr);
    }
}
}  // namespace

Vector2 RectTransform::AnchoredPosition() {
  SyncFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  SyncFromTransform();
  if (v == anchoredPosition_ && placed_ && transform()->Parent() == placedParent_) return;
  anchoredPosition_ = v;
  UpdatePlacement();  // placed at once; nothing else depends on where it sits
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

// The anchored position and sizeDelta keep their values, so new anchors can both move and resize
// the rectangle.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  SyncFromTransform();
  anchorMin_ = min;
  anchorMax_ = max;
  UpdatePlacement();
  PlaceChildren(*this);
  ui::Changed(*this);
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  SyncFromTransform();
  pivot_ = v;
  UpdatePlacement();
  PlaceChildren(*this);
  ui::Changed(*this);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  SyncFromTransform();
  sizeDelta_ = v;
  UpdatePlacement();
  PlaceChildren(*this);
  ui::Changed(*this);
}

// With an anchored position of 20, sizeDelta 100 and pivot 0.5, the offsets are -30 and 70.
Vector2 RectTransform::OffsetMin() { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::OffsetMax() { return AnchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. Raising the offset from -30
// to -10 in the example above shrinks sizeDelta to 80 and shifts the position to 30, and 30 + 40
// is still 70.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  const Vector2 pos = anchoredPosition_ + offset * (Vector2(1, 1) - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  // The position moves by the pivot's share of the growth, which keeps the lower-left corner
  // still.
  const Vector2 pos = anchoredPosition_ + offset * pivot_;
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(pos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vector2 d = sizeDelta_;
  // Takes the anchors' span off the wanted size: 300 in a parent 800 wide with anchors 0.25 to
  // 0.75 needs a sizeDelta of 300 - 400 = -100.
  d[i] = size - ParentSize(nullptr)[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const Rect r = GetRect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // TransformPoint reads the Transform, so a widget not yet placed, or moved to another parent,
  // has to be placed first.
  EnsurePlaced();
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint(out[i]);
}

// Rotation can make any corner the outermost, so all four are compared. A 100 by 100 square turned
// by 45 degrees gives a box about 141 wide.
Rect RectTransform::WorldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
