#pragma once
// VirtualCamera: a candidate view that the camera brain may render through. It places itself
// behind a follow target (with damping) and turns so that its look-at target sits at a chosen
// spot of the screen. Its enabled switch and priority decide whether it is live.
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// How followOffset is read: in world axes, or in the follow target's own axes.
enum class FollowBinding { World, Target };

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vector3 followOffset{0, 5, -10};
  FollowBinding bindingMode = FollowBinding::World;
  // Seconds to close nearly all (99%) of a gap, per axis; 0 follows rigidly.
  Vector3 followDamping{1, 1, 1};
  Vector3 lookAtOffset{0, 0, 0};  // aimed at, relative to the look-at target
  // Where the look-at target sits on the screen (0..1, origin bottom-left).
  float screenX = 0.5f;
  float screenY = 0.5f;
  float lookAtDamping = 0.0f;  // seconds, as followDamping
  float fieldOfView = 60.0f;
  // Metres across the screen that must show around the follow target whatever the screen's
  // shape: on a narrow (portrait) screen the camera backs off along followOffset until they fit.
  // 0 keeps followOffset as it stands.
  float minFrameWidth = 0.0f;

  void VisitFields(FieldVisitor& v) override;

  // followOffset, lengthened when needed so that minFrameWidth fits at that aspect.
  Vector3 FramedOffset(const Vector3& offset, float aspect) const;

  void Follow(Transform* target) { follow = target; }
  void LookAt(Transform* target) { lookAt = target; }
  Transform* Follow() const { return follow.Get(); }
  Transform* LookAt() const { return lookAt.Get(); }

  // Moves the camera towards where its targets want it. The next update after an enable (or
  // an InvalidateState) jumps straight there.
  void UpdateCameraState(float deltaTime, float aspect);
  void InvalidateState() { stateValid_ = false; }
  CameraState State() const;
  // Larger for cameras enabled more recently: breaks priority ties.
  uint64_t EnableOrder() const { return enableOrder_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool stateValid_ = false;
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
