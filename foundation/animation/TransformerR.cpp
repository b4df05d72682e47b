/*
 * Moves, rotates and scales an object by tweens, and runs a homing jump as a routine. Movement,
 * rotation and scale have one tween handle apiece, and a new tween first stops the one in its
 * handle, so that the older one does not go on writing the same value. Movement and rotation act
 * on the object's own transform, the tweened scale on the graphic. The homing jump uses none of
 * the handles: it sets the object's own position and scale frame by frame.
 */
#include "foundation/animation/TransformerR.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

ENGINE_COMPONENT(TransformerR);

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

constexpr float kPulseScale = 1.2f;

// The homing jump's feel.
constexpr float kRiseSpeedFactor = 10;
constexpr float kRiseHorizontalSpeed = 5;
constexpr float kFallHorizontalSpeed = 8;
constexpr float kFallSpeed = 40;
constexpr float kRiseHeight = 7;
// The rise closes a share of the remaining gap each frame and may not hit the apex exactly, so
// this near counts as there.
constexpr float kApexTolerance = 0.2f;
constexpr float kEndDistance = 0.5f;

}  // namespace

void TransformerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "graphic", graphic); }

void TransformerR::OnDestroy() {
  movingTween.Kill();
  scaleTween.Kill();
  rotateTween.Kill();
}

Transform* TransformerR::GraphicOrWarn() {
  Transform* g = graphic.Get();
  if (!g && !warnedNoGraphic_) {
    warnedNoGraphic_ = true;
    engine::Log::Warning("[TransformerR] " + gameObject()->Path() + ": no graphic, its scale pulses are skipped");
  }
  return g;
}

Tween TransformerR::Pulse(float up, float down) {
  Transform* g = GraphicOrWarn();
  // An empty Tween lets the callers carry on: without a graphic the object still moves.
  if (!g) return {};
  // Ends at scale 1, also when it takes over from a pulse that was cut short.
  return Tweens::Sequence()
      .Append(Tweens::Scale(g, kPulseScale, up).SetEase(Ease::InOutSine))
      .Append(Tweens::Scale(g, 1.0f, down).SetEase(Ease::InOutSine));
}

void TransformerR::Jump(const Vector3& targetPosition, float time, float force, Finish finish) {
  movingTween.Kill();
  scaleTween.Kill();
  movingTween = Tweens::Jump(transform(), targetPosition, force, 1, time).OnComplete(std::move(finish));
  // Two equal halves: in a 0.6 s jump the graphic grows to 1.2 for 0.3 s and is back at 1 on
  // landing.
  scaleTween = Pulse(time * 0.5f, time * 0.5f);
}

void TransformerR::LocalJump(const Vector3& targetPosition, float time, float force, Finish finish) {
  movingTween.Kill();
  scaleTween.Kill();
  movingTween = Tweens::LocalJump(transform(), targetPosition, force, 1, time).OnComplete(std::move(finish));
  scaleTween = Pulse(time * 0.5f, time * 0.5f);
}

void TransformerR::WorldMove(const Vector3& targetPosition, float time, Finish finish) {
  movingTween.Kill();
  movingTween = Tweens::Move(transform(), targetPosition, time)
                    .SetEase(Ease::Linear)
                    .SetLink(this)
                    .OnComplete([this, finish = std::move(finish)] {
                      // finish goes first, so a scale tween it starts on this object is replaced
                      // by the impact pulse.
                      if (finish) finish();
                      ImpressScale();
                    });
}

void TransformerR::LocalMove(const Vector3& targetPosition, float time) {
  movingTween.Kill();
  movingTween = Tweens::LocalMove(transform(), targetPosition, time)
                    .SetEase(Ease::Linear)
                    .SetLink(this)
                    .OnComplete([this] { ImpressScale(); });
}

void TransformerR::WorldRotate(const Vector3& targetRotation, float time) {
  rotateTween.Kill();
  rotateTween = Tweens::Rotate(transform(), targetRotation, time, engine::RotateMode::Fast).SetEase(Ease::Linear);
}

void TransformerR::LocalRotate(const Vector3& targetRotation, float time) {
  rotateTween.Kill();
  rotateTween = Tweens::LocalRotate(transform(), targetRotation, time, engine::RotateMode::Fast).SetEase(Ease::Linear);
}

void TransformerR::ImpressScale() {
  scaleTween.Kill();
  scaleTween = Pulse(0.1f, 0.2f);
}

void TransformerR::Scale(float scale, float time, Finish finish) {
  scaleTween.Kill();
  if (Transform* g = GraphicOrWarn()) {
    scaleTween = Tweens::Scale(g, scale, time).OnComplete(std::move(finish));
  } else if (finish) {
    // Whoever waits for the end is still called back, on time.
    scaleTween = Tweens::DelayedCall(time, std::move(finish), false).SetLink(this);
  }
}

void TransformerR::ScaleUp() {
  scaleTween.Kill();
  Transform* g = GraphicOrWarn();
  if (!g) return;
  g->SetLocalScale(Vector3(0.0f));
  scaleTween = Tweens::Scale(g, 1.0f, timeScaleUp);
}

void TransformerR::SetPosition(const Vector3& position) {
  // A move still running would overwrite the new position at its next step.
  movingTween.Kill();
  transform()->SetPosition(position);
}

void TransformerR::SetLocalPosition(const Vector3& position) {
  movingTween.Kill();
  transform()->SetLocalPosition(position);
}

void TransformerR::ResetGraphicScale() {
  if (Transform* g = GraphicOrWarn()) g->SetLocalScale(Vector3(1.0f));
}

void TransformerR::Jump(Transform* target, Finish finish) {
  // finish is not called here, nor when the target goes away during the jump.
  if (!target) {
    engine::Log::Warning("[TransformerR] " + gameObject()->Path() + ": jump without a target");
    return;
  }
  engine::StartRoutine(this, IEJump(target, std::move(finish)));
}

// target and finish are taken by value: they live in the coroutine's frame and stay valid across
// the waits.
engine::Routine TransformerR::IEJump(engine::Ref<Transform> target, Finish finish) {
  Transform* self = transform();
  const float apexY = self->Position().y + kRiseHeight;
  bool apexReached = false;
  for (;;) {
    Transform* to = target.Get();
    if (!to || to->IsDestroying()) {
      engine::Log::Warning("[TransformerR] " + gameObject()->Path() + ": the jump target is gone, the jump stops");
      co_return;
    }
    Vector3 pos = self->Position();
    const Vector3 goal = to->Position();
    const float d = engine::math::Distance(pos, goal);
    // Full size from 3 units away, 0.8 at 2.4 units, and half from 1.5 units inwards, which is
    // also the scale it ends with.
    self->SetLocalScale(Vector3(std::clamp(d / 3.0f, 0.5f, 1.0f)));  // shrinks into what it lands in
    // Nearness alone does not end it: a jump that starts beside its target still rises first.
    if (d < kEndDistance && apexReached) {
      if (finish) finish();
      co_return;
    }
    const float dt = world().time.deltaTime;
    if (!apexReached) {
      // At a dt of 0.02 each frame closes 10 * 0.02 = 0.2 of the gap: 7, 5.6, 4.48 and so on,
      // within the tolerance after 16 frames. The clamp keeps a long frame from overshooting the
      // apex.
      pos.y += (apexY - pos.y) * std::clamp(kRiseSpeedFactor * dt, 0.0f, 1.0f);
      apexReached = std::abs(pos.y - apexY) < kApexTolerance;
    } else {
      pos.y = engine::math::MoveTowards(pos.y, goal.y, kFallSpeed * dt);
    }
    // From 2 units away this gives 10 units a second rising and 16 falling; within 1 unit it is 5
    // and 8. The frame that reaches the apex already uses the falling speed.
    const float v = std::clamp(d, 1.0f, 2.0f) * (apexReached ? kFallHorizontalSpeed : kRiseHorizontalSpeed);
    pos.x = engine::math::MoveTowards(pos.x, goal.x, v * dt);
    pos.z = engine::math::MoveTowards(pos.z, goal.z, v * dt);
    self->SetPosition(pos);
    co_await engine::NextFrame{};
  }
}

}  // namespace KeloExtension::Animation
