#pragma once
// CameraControllerR: the map's virtual cameras used in turn, so that every change of focus is a
// blend of the brain from the old view to the new one; also tells whether a point is on screen.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "foundation/common/Singleton.h"

class CameraControllerR : public KeloExtension::Singleton<CameraControllerR> {
 public:
  engine::Ref<engine::Camera> cam;
  std::vector<engine::Ref<engine::VirtualCamera>> cameras;
  engine::Ref<engine::CameraBrain> mainCamera;
  engine::Vector2 boundMin{0.0f, 0.0f};
  engine::Vector2 boundMax{1.0f, 1.0f};
  engine::Ref<engine::Transform> followTarget;
  float rotationSpeed = 0, moveSpeed = 0;

  engine::VirtualCamera* currentCamera() const { return currentCamera_.Get(); }
  int currentCameraIndex() const { return currentCameraIndex_; }
  bool isLockTarget() const { return isLockTarget_; }

  void SetCameraFollow(engine::Transform* target, bool switchCam);
  void SwitchCamera();
  void LockTarget() { isLockTarget_ = true; }
  void UnlockTarget() { isLockTarget_ = false; }
  float TimeChangeCamera() const;
  bool BeSeen(const engine::Vector3& position) const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void SetUp() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::VirtualCamera> currentCamera_;
  int currentCameraIndex_ = 0;
  bool isLockTarget_ = false;
};
