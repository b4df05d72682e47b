#pragma once
// CameraBrain: sits on the real camera and renders through the live virtual camera (the enabled
// one with the highest priority; on a tie the one enabled last). When the live camera changes it
// blends from the current view to the new one over the default blend time.
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Camera;

enum class CameraBlendStyle { Cut, EaseInOut, Linear };
// Manual: nothing moves until ManualUpdate is called (the game does it in its late phase,
// after everything it follows has moved).
enum class BrainUpdateMethod { LateUpdate, Manual };

class CameraBrain : public Component {
 public:
  float defaultBlendTime = 2.0f;
  CameraBlendStyle defaultBlendStyle = CameraBlendStyle::EaseInOut;
  BrainUpdateMethod updateMethod = BrainUpdateMethod::LateUpdate;
  bool ignoreTimeScale = false;

  void VisitFields(FieldVisitor& v) override;

  // One step of the frame's time (game or real, as ignoreTimeScale says).
  void ManualUpdate();
  void ManualUpdate(float deltaTime);

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // Share of the current blend done, before easing; 1 when not blending.
  float BlendProgress() const;
  const CameraState& CurrentState() const { return output_; }
  Camera* OutputCamera() const;

  // (new live camera, previous live camera or null)
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

 protected:
  void LateUpdate() override;

 private:
  VirtualCamera* ChooseLive() const;
  float Eased(float t) const;

  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  CameraBlendStyle blendStyle_ = CameraBlendStyle::Cut;
  CameraState from_;
  CameraState output_;
};

}  // namespace engine
