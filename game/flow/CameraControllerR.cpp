/*
 * Keeps at most one virtual camera of the list enabled and points it at the requested target.
 * currentCameraIndex_ and currentCamera_ move together: SetUp starts both at the first entry and
 * SwitchCamera advances them round the list. SetUp also puts the brain in manual mode, so the view
 * depends on the step made in LateUpdate.
 */
#include "game/flow/CameraControllerR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(CameraControllerR);

void CameraControllerR::SetUp() {
  currentCameraIndex_ = 0;
  currentCamera_ = cameras.empty() ? nullptr : cameras[0].Get();
  for (auto& c : cameras)
    if (c) c->SetEnabled(false);
  if (currentCamera_) currentCamera_->SetEnabled(true);
  // The brain is stepped here after every mover, so the view shows this frame's positions.
  if (mainCamera) mainCamera->updateMethod = engine::BrainUpdateMethod::Manual;
}

void CameraControllerR::LateUpdate() {
  if (mainCamera) mainCamera->ManualUpdate();
}

void CameraControllerR::SetCameraFollow(engine::Transform* target, bool switchCam) {
  // The lock is tested before anything else, so a refused call leaves both the camera and its
  // target as they were.
  if (isLockTarget_) return;
  // Switching comes first so that, with two or more cameras, the old one keeps its old target and
  // the blend starts from the old view.
  if (switchCam) SwitchCamera();
  if (!currentCamera_) return;
  currentCamera_->Follow(target);
  currentCamera_->LookAt(target);
}

void CameraControllerR::SwitchCamera() {
  if (cameras.empty()) return;
  if (currentCamera_) currentCamera_->SetEnabled(false);
  // With three cameras the index runs 0, 1, 2 and then (2 + 1) % 3 = 0.
  currentCameraIndex_ = (currentCameraIndex_ + 1) % static_cast<int>(cameras.size());
  currentCamera_ = cameras[currentCameraIndex_].Get();
  if (currentCamera_) currentCamera_->SetEnabled(true);
}

float CameraControllerR::TimeChangeCamera() const { return mainCamera ? mainCamera->defaultBlendTime : 0.0f; }

bool CameraControllerR::BeSeen(const engine::Vector3& position) const {
  if (!cam) return false;
  const engine::Vector3 p = cam->WorldToViewportPoint(position);
  // The bounds are exclusive, so with the defaults a point at x 0 or 1 is not seen. z must be
  // positive because a point behind the camera can also project into the rectangle.
  return p.x > boundMin.x && p.x < boundMax.x && p.y > boundMin.y && p.y < boundMax.y && p.z > 0;
}

void CameraControllerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "cam", cam);
  engine::Field(v, "cameras", cameras);
  engine::Field(v, "mainCamera", mainCamera);
  engine::Field(v, "boundMin", boundMin);
  engine::Field(v, "boundMax", boundMax);
  engine::Field(v, "followTarget", followTarget);
  engine::Field(v, "rotationSpeed", rotationSpeed);
  engine::Field(v, "moveSpeed", moveSpeed);
}
