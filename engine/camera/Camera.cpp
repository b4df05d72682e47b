/*
 * Builds view and projection matrices from the transform and lens fields, and converts points and
 * rays between world, viewport and screen. Viewport coordinates run from 0 to 1 across the view
 * and screen ones are in pixels; both carry the distance along the camera's forward axis in z.
 * Enabled cameras join a per-world ActiveSet, which Main and AllCameras read. Matrices are rebuilt
 * on each call, so they follow the current fields and screen size.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/ActiveSet.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(Camera);

void Camera::VisitFields(FieldVisitor& v) {
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "nearClipPlane", nearClipPlane);
  Field(v, "farClipPlane", farClipPlane);
  Field(v, "depth", depth);
  Field(v, "clearFlags", clearFlags);
  Field(v, "clearColor", clearColor);
  Field(v, "orthographic", orthographic);
  Field(v, "orthographicSize", orthographicSize);
  Field(v, "cullingMask", cullingMask);
}

void Camera::OnEnable() { ActiveSet<Camera>::Of(world()).Add(this); }
void Camera::OnDisable() { ActiveSet<Camera>::Of(world()).Remove(this); }

Camera* Camera::Main() {
  World* w = World::Current();
  if (!w) return nullptr;
  // With several tagged cameras, the one enabled earliest wins.
  for (Camera* c : ActiveSet<Camera>::Of(*w).Items())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  World* w = World::Current();
  if (!w) return {};
  std::vector<Camera*> out = ActiveSet<Camera>::Of(*w).Items();
  // Sorts a copy, leaving the set in enable order; the stable sort keeps that order between equal
  // depths.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

// At least 1, so that Aspect and the screen conversions never divide by zero.
int Camera::PixelWidth() const { return std::max(1, world().screen.width); }
int Camera::PixelHeight() const { return std::max(1, world().screen.height); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4 Camera::WorldToCameraMatrix() const {
  // Scale never distorts a view: only position and rotation count.
  const Matrix4 rot = glm::mat4_cast(glm::conjugate(transform()->Rotation()));
  // Points are moved by the negated position first and then rotated. The conjugate of a unit
  // quaternion is its inverse.
  return glm::translate(rot, -transform()->Position());
}

Matrix4 Camera::ProjectionMatrix() const {
  // A near plane of 0 would ruin perspective depth, and a far plane equal to it would divide by
  // zero.
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    // orthographicSize is half the visible height: 5 at aspect 2 shows an area 20 wide and 10
    // high.
    const float h = orthographicSize, w = orthographicSize * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(std::clamp(fieldOfView, 0.01f, 179.0f) * math::Deg2Rad, Aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  const Vector4 view = WorldToCameraMatrix() * Vector4(p, 1.0f);
  const Vector4 clip = ProjectionMatrix() * view;
  float w = clip.w;
  // A point level with the camera has w near 0 in perspective; the sign is kept while the division
  // is made finite. Points behind it get a negative z and mirrored x and y.
  if (std::fabs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * Aspect(), ny * orthographicSize, vp.z};
  } else {
    // At 90 degrees t is 1, so with aspect 2, viewport (1, 0.5) at distance 10 becomes local (20,
    // 0, 10).
    const float t = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    local = {nx * t * Aspect() * vp.z, ny * t * vp.z, vp.z};
  }
  return transform()->Position() + transform()->Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  // y is scaled but not flipped, so screen y grows upwards from the bottom edge.
  return {s.x / PixelWidth(), s.y / PixelHeight(), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
  Ray r;
  // Rays start on the near plane. Orthographic ones are parallel; perspective ones point away from
  // the camera's position.
  r.origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  if (orthographic) r.direction = transform()->Forward();
  else r.direction = math::Normalized(r.origin - transform()->Position());
  return r;
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
  // The depth of 0 is a filler: ViewportPointToRay sets its own.
  const Vector3 vp = ScreenToViewportPoint({s.x, s.y, 0.0f});
  return ViewportPointToRay({vp.x, vp.y});
}

}  // namespace engine
