#pragma once
// GetPointBar: icons spring out of a point on the screen and fly into a destination widget (coins
// into the coin counter), which pulses at each arrival.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/animation/JumpIcon.h"

namespace KeloExtension::Animation {

class GetPointBar : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static inline const std::string IconTemplatePath = "Templates/JumpIcon";

  // `quantities` icons from `position` (world, i.e. canvas, units); `stepFinish` at every
  // arrival, `finish` once after the last. Runs on real time, whatever the game's time scale.
  void Get(int quantities, const engine::Vector3& position, Callback stepFinish = {}, Callback finish = {});
  // An icon from the pool, under this widget at `pos`, showing `icon`.
  JumpIcon* CreateIcon(const engine::Vector3& pos);
  // The destination's pulse; each call restarts it from scale 1.
  void DestinationSpring();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> destination;
  engine::AssetRef<engine::Sprite> icon;
  float jumpPower = 50;
  float jumpRange = 100;
  float timeIncrease = 0.15f;
  float totalTimeRoot = 1;
  engine::Ref<JumpIcon> iconTemplate;
  engine::Tween iconSeq;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Loaded when the widget wakes, or on first use if it has not woken yet.
  JumpIcon* LoadIconTemplate();
};

}  // namespace KeloExtension::Animation
