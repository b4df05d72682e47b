#pragma once
// TransformerR: the fixed vocabulary of motions for everything that flies (items, creatures, money).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace KeloExtension::Animation {

// A new motion of one kind (position, graphic scale, rotation) kills the running one of that kind
// without completing it: the replaced motion's finish never runs. Scale pulses go to `graphic`,
// so the object's own scale is left alone. Everything runs on game time.
class TransformerR : public engine::Component {
 public:
  using Finish = std::function<void()>;
  static constexpr float timeScaleUp = 0.5f;

  engine::Transform* Graphic() const { return graphic.Get(); }

  // One arc of height `force` to the world position, the graphic pulsing 1.2 and back meanwhile.
  void Jump(const engine::Vector3& targetPosition, float time, float force, Finish finish = {});
  void LocalJump(const engine::Vector3& targetPosition, float time, float force, Finish finish = {});
  // Linear; ends with `finish`, then an ImpressScale.
  void WorldMove(const engine::Vector3& targetPosition, float time, Finish finish = {});
  void LocalMove(const engine::Vector3& targetPosition, float time);
  // To Euler angles, the shortest way, linear.
  void WorldRotate(const engine::Vector3& targetRotation, float time);
  void LocalRotate(const engine::Vector3& targetRotation, float time);
  // A short pulse of the graphic: 1.2, then 1, from whatever scale it has now.
  void ImpressScale();
  void Scale(float scale, float time, Finish finish = {});
  // Pops the graphic in from nothing.
  void ScaleUp();
  void SetPosition(const engine::Vector3& position);
  void SetLocalPosition(const engine::Vector3& position);
  void ResetGraphicScale();
  // Rises 7 above the start, then homes in on `target` frame by frame, following it as it
  // moves; `finish` once within 0.5 of it. Stops silently with the object's deactivation.
  void Jump(engine::Transform* target, Finish finish = {});

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> graphic;
  engine::Tween movingTween, scaleTween, rotateTween;

 protected:
  void OnDestroy() override;

 private:
  engine::Transform* GraphicOrWarn();
  engine::Tween Pulse(float up, float down);
  engine::Routine IEJump(engine::Ref<engine::Transform> target, Finish finish);

  bool warnedNoGraphic_ = false;
};

}  // namespace KeloExtension::Animation
