#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/ActiveSet.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(VirtualCamera);

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  t = math::Clamp01(t);
  return {a.position + (b.position - a.position) * t, math::Slerp(a.rotation, b.rotation, t),
          math::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

void VirtualCamera::VisitFields(FieldVisitor& v) {
  Field(v, "priority", priority);
  Field(v, "follow", follow);
  Field(v, "lookAt", lookAt);
  Field(v, "followOffset", followOffset);
  Field(v, "bindingMode", bindingMode);
  Field(v, "followDamping", followDamping);
  Field(v, "lookAtOffset", lookAtOffset);
  Field(v, "screenX", screenX);
  Field(v, "screenY", screenY);
  Field(v, "lookAtDamping", lookAtDamping);
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "minFrameWidth", minFrameWidth);
}

Vector3 VirtualCamera::FramedOffset(const Vector3& offset, float aspect) const {
  const float distance = glm::length(offset);
  if (minFrameWidth <= 0.0f || aspect <= 0.0f || distance < 1e-4f) return offset;
  // Half the horizontal view angle's tangent: the width seen is 2 d tanHalfX at distance d.
  const float tanHalfX = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad) * aspect;
  const float needed = minFrameWidth * 0.5f / tanHalfX;
  return needed > distance ? offset * (needed / distance) : offset;
}

void VirtualCamera::OnEnable() {
  stateValid_ = false;
  enableOrder_ = ActiveSet<VirtualCamera>::Of(world()).Add(this);
}

void VirtualCamera::OnDisable() { ActiveSet<VirtualCamera>::Of(world()).Remove(this); }

namespace {
// Share of a gap closed in dt when `damping` seconds close 99% of it; exact for any step size.
float DampFactor(float damping, float dt) {
  // Tested before dt, so an undamped axis closes its gap even in a zero-length step.
  if (damping <= 0.0f) return 1.0f;
  if (dt <= 0.0f) return 0.0f;
  constexpr float kLogResidual = 4.605170186f;  // -ln(0.01)
  // With damping 1, a step of 0.5 s closes 90% of the gap. Two such steps leave 0.1 * 0.1 = 1%,
  // the same as a single step of 1 s.
  return 1.0f - std::exp(-kLogResidual * dt / damping);
}

// The level (roll-free) rotation that shows direction `d` at viewport point (sx, sy).
Quaternion FramingRotation(const Vector3& d, float sx, float sy, float fov, float aspect) {
  const float tanHalf = std::tan(fov * 0.5f * math::Deg2Rad);
  // Where d must lie in camera space.
  const Vector3 c = glm::normalize(Vector3{(sx - 0.5f) * 2.0f * tanHalf * aspect, (sy - 0.5f) * 2.0f * tanHalf, 1.0f});
  // Pitch first (positive looks down): c.y cos(p) - c.z sin(p) must equal d.y.
  const float r = std::sqrt(c.y * c.y + c.z * c.z);
  // With a = atan2(c.z, c.y), the equation becomes r cos(p + a) = d.y. At screen centre c is (0,
  // 0, 1), so d.y = -0.5 gives 120 - 90 = 30 degrees down. For an off-centre spot r can be smaller
  // than |d.y|; the clamp then keeps acos from returning NaN.
  const float pitch = std::acos(std::clamp(d.y / r, -1.0f, 1.0f)) - std::atan2(c.z, c.y);
  const float zAfterPitch = c.y * std::sin(pitch) + c.z * std::cos(pitch);
  // Then yaw turns the pitched direction's horizontal part onto d's.
  const float yaw = std::atan2(d.x, d.z) - std::atan2(c.x, zAfterPitch);
  return math::Euler(pitch * math::Rad2Deg, yaw * math::Rad2Deg, 0.0f);
}
}  // namespace

void VirtualCamera::UpdateCameraState(float dt, float aspect) {
  Transform* self = transform();
  Vector3 position = self->Position();
  if (Transform* target = follow.Get()) {
    const Vector3 offset = FramedOffset(
        bindingMode == FollowBinding::Target ? target->Rotation() * followOffset : followOffset, aspect);
    const Vector3 desired = target->Position() + offset;
    if (stateValid_) {
      const Vector3 gap = desired - position;
      position += Vector3{gap.x * DampFactor(followDamping.x, dt), gap.y * DampFactor(followDamping.y, dt),
                          gap.z * DampFactor(followDamping.z, dt)};
    } else {
      position = desired;
    }
  }
  Quaternion rotation = self->Rotation();
  if (Transform* target = lookAt.Get()) {
    const Vector3 aim = target->Position() + lookAtOffset - position;
    if (math::SqrMagnitude(aim) > 1e-8f) {
      const Quaternion desired = FramingRotation(glm::normalize(aim), screenX, screenY, fieldOfView, aspect);
      rotation = stateValid_ ? math::Slerp(rotation, desired, DampFactor(lookAtDamping, dt)) : desired;
    }
  }
  self->SetPositionAndRotation(position, rotation);
  stateValid_ = true;
}

CameraState VirtualCamera::State() const {
  return {transform()->Position(), transform()->Rotation(), fieldOfView};
}

}  // namespace engine
