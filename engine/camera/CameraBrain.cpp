/*
 * Each step chooses the live virtual camera, has it place itself, then writes its state, or a mix
 * of that state and a stored starting view, to this object's transform and Camera. The result
 * stays in output_, which is where the next blend starts. ManualUpdate(float) does all of this;
 * the other update entry points only decide whether to run it and with which delta.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/ActiveSet.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(CameraBrain);

void CameraBrain::VisitFields(FieldVisitor& v) {
  Field(v, "defaultBlendTime", defaultBlendTime);
  Field(v, "defaultBlendStyle", defaultBlendStyle);
  Field(v, "updateMethod", updateMethod);
  Field(v, "ignoreTimeScale", ignoreTimeScale);
}

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void CameraBrain::LateUpdate() {
  if (updateMethod == BrainUpdateMethod::LateUpdate) ManualUpdate();
}

void CameraBrain::ManualUpdate() {
  const Time& t = world().time;
  ManualUpdate(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : ActiveSet<VirtualCamera>::Of(world()).Items()) {
    if (!v->IsActiveAndEnabled() || v->IsDestroying()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->EnableOrder() > best->EnableOrder()))
      best = v;
  }
  return best;
}

float CameraBrain::Eased(float t) const {
  t = math::Clamp01(t);
  if (blendStyle_ == CameraBlendStyle::EaseInOut) return t * t * (3.0f - 2.0f * t);
  return t;
}

float CameraBrain::BlendProgress() const {
  if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
  return math::Clamp01(blendElapsed_ / blendDuration_);
}

void CameraBrain::ManualUpdate(float dt) {
  Camera* cam = OutputCamera();
  const float aspect = cam ? cam->Aspect() : 1.0f;
  VirtualCamera* previous = live_.Get();
  VirtualCamera* next = ChooseLive();

  // Both pointers can be null while hadLive_ is still set. That also counts as a change, and it is
  // reported once because hadLive_ is cleared below.
  if (next != previous || (!next && hadLive_)) {
    live_ = next;
    if (next) {
      next->InvalidateState();  // a camera going live starts from where its targets are
      if (hadLive_ && defaultBlendStyle != CameraBlendStyle::Cut && defaultBlendTime > 0.0f) {
        // Blend from what is on screen now, so that a switch during a blend does not jump.
        from_ = output_;
        blending_ = true;
        blendElapsed_ = 0.0f;
        blendDuration_ = defaultBlendTime;
        blendStyle_ = defaultBlendStyle;
        // The zero step keeps blendElapsed_ at 0, so the mix below yields from_ exactly. The new
        // camera still reaches its targets, because its invalidated state ignores damping.
        dt = 0.0f;  // this frame still shows where the blend starts
      } else {
        blending_ = false;
      }
    }
    hadLive_ = next != nullptr;
    cameraActivated.Invoke(next, previous);
  }
  if (!next) return;  // nothing to render through: the camera keeps its own placement

  next->UpdateCameraState(dt, aspect);
  const CameraState target = next->State();
  if (blending_) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendDuration_) {
      blending_ = false;
      output_ = target;
    } else {
      // from_ stays fixed while target is recomputed each step, so the blend homes in on a moving
      // camera. With EaseInOut, 0.5 s into a 2 s blend gives 0.25, eased to 0.15625.
      output_ = CameraState::Lerp(from_, target, Eased(blendElapsed_ / blendDuration_));
    }
  } else {
    output_ = target;
  }
  transform()->SetPositionAndRotation(output_.position, output_.rotation);
  if (cam) cam->fieldOfView = output_.fieldOfView;
}

}  // namespace engine
