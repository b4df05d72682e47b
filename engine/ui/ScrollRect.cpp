/*
 * Moves a content rectangle within a view by drag, wheel, glide and code, by changing its anchored
 * position. UpdateBounds measures both boxes in the view's local space, and CalculateOffset tells
 * from them how far a proposed move must be corrected. These bounds are shared state and go stale
 * when the content moves, so they are refreshed before use. Drag events set the position directly;
 * LateUpdate samples the speed during a drag, runs the glide or spring back after it, and reports
 * changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_COMPONENT(ScrollRect);

void ScrollRect::VisitFields(FieldVisitor& v) {
  Field(v, "content", content);
  Field(v, "viewport", viewport);
  Field(v, "horizontal", horizontal);
  Field(v, "vertical", vertical);
  Field(v, "movementType", movementType);
  Field(v, "elasticity", elasticity);
  Field(v, "inertia", inertia);
  Field(v, "decelerationRate", decelerationRate);
  Field(v, "scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::View() { return viewport ? viewport.Get() : &RectTransform::Ensure(*gameObject()); }

namespace {
// How far past its bounds a pull of `overStretching` moves content in a view of `viewSize`.
float RubberDelta(float overStretching, float viewSize) {
  // The result grows ever more slowly and stays below viewSize: a pull of 100 in a view of 200
  // gives 1 - 1 / 1.275, about 0.216, so 43 units.
  if (viewSize == 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring step: exp approximates e^-x by a polynomial, and the caller carries
// velocity between calls. dt must be above 0, as the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}
}  // namespace

void ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  const Rect vr = view->GetRect();
  viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // The content's corners in the view's space.
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vector3& c : corners) {
    const Vector3 p = view->transform()->InverseTransformPoint(c);
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  // Content smaller than the view keeps to the side its pivot names.
  Vector2 size = hi - lo, pos = (lo + hi) * 0.5f;
  const Vector2 excess = viewBounds_.Size() - size;
  const Vector2 pivot = content->Pivot();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      // A view 200 high with content 120 high and pivot y 1 has an excess of 80: the centre drops
      // by 40 and the height becomes 200, so the top edge stays where it was and the padding lies
      // below.
      pos[i] -= excess[i] * (pivot[i] - 0.5f);
      size[i] = viewBounds_.Size()[i];
    }
  contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  // The bounds as they would be after moving by delta. With the view from 0 to 200 and content
  // from 0 to 500, a delta of 30 leaves a gap at the left and gives an offset of -30.
  Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    if (min.x > viewBounds_.min.x) offset.x = viewBounds_.min.x - min.x;
    else if (max.x < viewBounds_.max.x) offset.x = viewBounds_.max.x - max.x;
  }
  if (vertical) {
    if (max.y < viewBounds_.max.y) offset.y = viewBounds_.max.y - max.y;
    else if (min.y > viewBounds_.min.y) offset.y = viewBounds_.min.y - min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  if (!content) return;
  const Vector2 now = content->AnchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p == now) return;
  content->SetAnchoredPosition(p);
  UpdateBounds();
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& out) {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*View(), e.position, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  if (!LocalCursor(e, pointerStart_)) return;
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  Vector2 cursor;
  if (!LocalCursor(e, cursor)) return;
  UpdateBounds();
  // Measured from the drag's start, not added up per event, so the content stays in step with the
  // pointer after being held back at a bound.
  Vector2 pos = contentStart_ + (cursor - pointerStart_);
  const Vector2 offset = CalculateOffset(pos - content->AnchoredPosition());
  // This puts the content on the bound; Elastic then gives back a damped part of the pull. An
  // offset of -100 in a view of 200 ends 43 past the bound.
  pos += offset;
  if (movementType == MovementType::Elastic)
    for (int i = 0; i < 2; ++i)
      if (offset[i] != 0) pos[i] -= RubberDelta(offset[i], viewBounds_.Size()[i]);
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;  // the wheel counts down as positive; the canvas counts up
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 pos = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->AnchoredPosition());
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  // Layout must be settled first, or the bounds would be measured from outdated sizes.
  if (auto* cs = world().GetService<CanvasSystem>()) cs->EnsureLayout();
  UpdateBounds();
  const float dt = world().time.unscaledDeltaTime;
  const Vector2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0)) && dt > 0) {
    Vector2 pos = content->AnchoredPosition();
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && offset[i] != 0) {
        float speed = velocity_[i];
        pos[i] = SmoothDamp(pos[i], pos[i] + offset[i], speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[i] = speed;
      } else if (inertia) {
        // The power of dt makes the decay independent of the frame rate: at 0.135 and dt 0.1 the
        // factor is about 0.82, and ten such steps leave 0.135.
        velocity_[i] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
        pos[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->AnchoredPosition());
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    // Speed for the glide after release, blended over frames to smooth out jitter: at dt 0.02 the
    // new sample weighs 0.2.
    const Vector2 v = (content->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10));
  }
  const Vector2 now = content->AnchoredPosition();
  // Compared with the position at the last run, so moves made by other code count too; the first
  // run just records it.
  if (hasPrev_ && now != prevPosition_) onValueChanged.Invoke(NormalizedPosition());
  prevPosition_ = now;
  hasPrev_ = true;
}

Vector2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  Vector2 out{0, 0};
  for (int i = 0; i < 2; ++i) {
    const float hidden = contentBounds_.Size()[i] - viewBounds_.Size()[i];
    if (hidden <= 0) out[i] = viewBounds_.min[i] > contentBounds_.min[i] ? 1.0f : 0.0f;
    else out[i] = (viewBounds_.min[i] - contentBounds_.min[i]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  // Inverse of NormalizedPosition: content of 500 in a view of 200 hides 300, so 0.5 puts its
  // lower edge 150 below the view's. The value isn't clamped, and the horizontal and vertical
  // flags aren't consulted.
  const float targetMin = viewBounds_.min[axis] - value * hidden;
  const float delta = targetMin - contentBounds_.min[axis];
  if (std::abs(delta) < 0.01f) return;
  Vector2 pos = content->AnchoredPosition();
  pos[axis] += delta;
  content->SetAnchoredPosition(pos);
  velocity_[axis] = 0;
  UpdateBounds();
}

}  // namespace engine
