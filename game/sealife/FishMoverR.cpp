/*
 * Turns a heading and a few state flags into motion. The steering calls only set targetRotation;
 * UpdateMove then advances along the current forward direction while blending the rotation toward
 * that target, so turns come out as curves. RecalculateSpeed derives both speeds from the game's
 * catch speed, the settings and the flags, and has to run after any of these changes. A leap hands
 * the transform to a tween, and UpdateMove does nothing until isSlliding is cleared.
 */
#include "game/sealife/FishMoverR.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManagerR.h"
#include "game/sealife/FishPoolR.h"

ENGINE_COMPONENT(FishMoverR);

namespace {
// Settings for a mover that has none yet (no model): the asset's own defaults.
const FishMoverConfigsR& FallbackConfigs() {
  static const FishMoverConfigsR fallback;
  return fallback;
}

engine::Vector3 Horizontal(engine::Vector3 v) {
  v.y = 0;
  return v;
}
}  // namespace

void FishMoverR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "jumpCaller", jumpCaller);
  engine::Field(v, "randomMoveCaller", randomMoveCaller);
  engine::Field(v, "escapeCaller", escapeCaller);
}

void FishMoverR::Awake() {
  // Without this the first move steps would turn the creature toward the identity rotation that
  // targetRotation starts with.
  targetRotation = transform()->Rotation();
  // Re-tunes every creature at once; the subscription goes with the mover.
  configChanged_ = GameManagerR::OnChangeFishConfig.Listen([this] { RecalculateSpeed(); });
  RecalculateSpeed();
}

void FishMoverR::OnDestroy() {
  configChanged_.Reset();
  slideTween.Kill();
}

void FishMoverR::SetConfig(FishMoverConfigsR* config) {
  configs = config;
  // Takes the free set whatever isFree says; Init chooses between the two sets.
  moveConfig = (configs ? *configs : FallbackConfigs()).FreeMoveConfig;
  RecalculateSpeed();
}

void FishMoverR::Init(bool free) {
  isFree = free;
  const FishMoverConfigsR& c = configs ? *configs : FallbackConfigs();
  moveConfig = free ? c.FreeMoveConfig : c.LimitMoveConfig;
  // Both flags are cleared before RecalculateSpeed reads them, so a creature entering a pool
  // starts at its base speed.
  isEscaping = false;
  isTurningBack = false;
  targetRotation = transform()->Rotation();
  RecalculateSpeed();
}

void FishMoverR::RecalculateSpeed() {
  float base = DefaultBaseSpeed;
  if (GameManagerR* gm = GameManagerR::Ins(); gm && gm->Configs()) base = gm->Configs()->CatchMoveSpeed;
  const FishMoverConfigsR& c = configs ? *configs : FallbackConfigs();
  // Turning back outranks escaping. With a base of 6 and the default settings the speed is 4.2
  // when turning back, 7.2 when escaping and 3 otherwise.
  if (isTurningBack) {
    moveSpeed = base * moveConfig.TurnBackMoveSpeedPercent;
    rotationSpeed = moveConfig.TurnBackRotationSpeed;
  } else if (isEscaping) {
    moveSpeed = base * c.EscapeMovePercent;
    rotationSpeed = c.EscapeRotationSpeed;
  } else {
    moveSpeed = base * moveConfig.BaseMoveSpeedPercent;
    rotationSpeed = moveConfig.BaseRotationSpeed;
  }
}

void FishMoverR::UpdateMove(const engine::Vector3& position) {
  if (isSlliding || !isActive) return;
  engine::Transform* t = transform();
  const float dt = world().time.deltaTime;
  const engine::Quaternion current = t->Rotation();
  const engine::Vector3 next = position + (current * engine::math::Forward) * (moveSpeed * dt);
  // The cap keeps a long frame from overshooting the target: a rotation speed of 4 and a dt of 0.5
  // give 2, which is cut to 1.
  const engine::Quaternion turned = engine::math::Lerp(current, targetRotation, std::min(1.0f, rotationSpeed * dt));
  t->SetPositionAndRotation(next, turned);
}

bool FishMoverR::Slide(const engine::Vector3& position) {
  if (!configs || !configs->CanSlide || !isFree || isSlliding) return false;
  const engine::Vector3 target = position + transform()->Forward() * configs->JumpDistance;
  // The caller is asked last, only when the landing point is already known to be in the pool.
  if (!pool || !pool->IsInBound(target) || !jumpCaller.Call()) return false;
  isSlliding = true;
  const engine::Vector3 toTarget = target - position;
  if (engine::math::SqrMagnitude(toTarget) > 0) transform()->SetRotation(engine::math::LookRotation(toTarget));
  slideTween = engine::Tweens::Move(transform(), target, configs->SlideTime)
                   .SetEase(engine::Ease::Linear)
                   .SetLink(this)
                   .OnComplete([this] { isSlliding = false; });
  return true;
}

void FishMoverR::SetHeading(const engine::Vector3& direction) {
  // This is a squared length, so directions shorter than about 1e-6 keep the old heading.
  if (engine::math::SqrMagnitude(direction) <= 1e-12f) return;
  engine::Quaternion q = engine::math::LookRotation(direction);
  q.z = 0;
  // Zeroing a component leaves a quaternion that is no longer a rotation unless normalised.
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y);
  if (len <= 1e-6f) return;
  targetRotation = engine::Quaternion(q.w / len, q.x / len, q.y / len, 0);
}

void FishMoverR::MoveToWard(const engine::Vector3& point) { SetHeading(Horizontal(point - transform()->Position())); }

void FishMoverR::Escape(const engine::Vector3& otherPosition) {
  // While the caller refuses, the previous heading stays in force.
  if (!escapeCaller.Call()) return;
  SetHeading(Horizontal(transform()->Position() - otherPosition));
}

void FishMoverR::RandomDirection() {
  if (!randomMoveCaller.Call()) return;
  const float angle = world().random.Range(-Y_TURN_ANGLE, Y_TURN_ANGLE);
  SetHeading(engine::math::AngleAxis(angle, engine::math::Up) * transform()->Forward());
}

void FishMoverR::SetEscapeState(bool value) {
  isEscaping = value;
  RecalculateSpeed();
}

void FishMoverR::SetTurningBackState(bool value) {
  // FishR calls this at every steering step, so an unchanged state returns early without
  // recalculating.
  if (isTurningBack == value) return;
  isTurningBack = value;
  RecalculateSpeed();
}

void FishMoverR::Active(bool value) {
  isActive = value;
  if (!value) StopSlide();
}

void FishMoverR::StopSlide() {
  slideTween.Kill();
  isSlliding = false;
}

void FishMoverR::SetPool(FishPoolR* p) { pool = p; }
