/*
 * Converts world points to positions inside a layer rectangle: the camera projects the point to
 * the screen, then the rectangle utility maps that pixel into the rectangle's own space. Followers
 * call GetAnchorPos each frame, so the camera reference is cached and failures are logged
 * sparingly.
 */
#include "foundation/follow/TransformFollowerManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(TransformFollowerManager);

const engine::LogChannel& TransformFollowerManager::Log() {
  static const engine::LogChannel log{"[TransformFollowerManager] "};
  return log;
}

void TransformFollowerManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "worldFollowerParent", worldFollowerParent);
  engine::Field(v, "mainCavas", mainCavas);
}

engine::Transform* TransformFollowerManager::Layer() const {
  // Without an assigned rectangle, spawned followers go directly under the manager.
  return worldFollowerParent ? worldFollowerParent->transform() : transform();
}

engine::Camera* TransformFollowerManager::TryGetCamera() {
  // Looked up again whenever the reference is empty, so a camera that appears later is picked up
  // on the next call.
  if (!_mCamera) {
    Log().Info("Get cam");
    _mCamera = engine::Camera::Main();
  }
  return _mCamera.Get();
}

engine::Vector2 TransformFollowerManager::GetAnchorPos(engine::RectTransform* UIElementParent,
                                                       const engine::Vector3& position) {
  engine::Camera* cam = TryGetCamera();
  if (!cam || !UIElementParent) {
    // One flag serves both causes, so a manager logs this once rather than every frame for each
    // follower.
    if (!warnedNoCamera_)
      Log().Warning(gameObject()->Path() + (cam ? ": no layer rectangle to place followers in" : ": no main camera"));
    warnedNoCamera_ = true;
    return {0, 0};
  }
  const engine::Vector3 s = cam->WorldToScreenPoint(position);
  // Screen-space canvases (overlay and camera alike) are laid out in screen pixels here, so the
  // screen point converts the same way whichever render mode the canvas has.
  engine::Vector2 local{0, 0};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*UIElementParent, {s.x, s.y}, local);
  return local;
}

engine::Vector3 TransformFollowerManager::GetWorldPos(engine::RectTransform* UIElementParent,
                                                      const engine::Vector3& position) {
  const engine::Vector2 p = GetAnchorPos(UIElementParent, position);
  // With the parent at (400, 300, 0) and a local point of (50, -20) the result is (450, 280, 0).
  // Without a parent both terms are zero.
  const engine::Vector3 base = UIElementParent ? UIElementParent->transform()->Position() : engine::Vector3(0.0f);
  return base + engine::Vector3(p.x, p.y, 0.0f);
}

}  // namespace KeloExtension::UI
