/*
 * Plays attention-drawing motion on a widget by tweening its scale, height, position and rotation.
 * The badge and the jumping widget record their resting height on waking and go back to it
 * whenever they are stopped. The icon bounce, the badge and the jump clear their previous run
 * before starting, so a second play call does not stack two animations. Most of the motion is
 * handed to looping tweens or sequences, but the jump is a coroutine that starts short tweens and
 * waits out their durations. The height helpers let the badge and the jump work both on canvas
 * widgets and on plain transforms.
 */
#include "foundation/animation/BounceAnims.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/common/AutoInstantiateSingletonKelo.h"
#include "foundation/ui/UiExtensions.h"

namespace KeloExtension::Animation {

ENGINE_COMPONENT(BGLoop);
ENGINE_COMPONENT(MoveShowUI);
ENGINE_COMPONENT(BouncingAnim);
ENGINE_COMPONENT(NotificationAnim);
ENGINE_COMPONENT(JumpAndShakeAnim);

using engine::Field;
namespace Tweens = engine::Tweens;

namespace {

// A widget's height moves through its anchored position, so that the canvas's own layout keeps
// agreeing with it; anything else moves its local position.
float HeightOf(engine::Transform* t, engine::RectTransform* rect) {
  return rect ? rect->AnchoredPosition().y : t->LocalPosition().y;
}

// The widget branch captures a Ref rather than the raw pointer, and both lambdas test it, so a
// step that comes after the rectangle is gone reads 0 and writes nothing. The setter reads x
// afresh at each step, which leaves a horizontal move made meanwhile untouched.
engine::Tween MoveHeight(engine::Transform* t, engine::RectTransform* rect, float to, float duration) {
  if (!rect) return Tweens::LocalMoveY(t, to, duration);
  engine::Ref<engine::RectTransform> r = rect;
  return Tweens::To([r] { return r ? r->AnchoredPosition().y : 0.0f; },
                    [r](float y) {
                      if (r) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                    },
                    to, duration)
      .SetTarget(t);
}

void PlaceHeight(engine::Transform* t, engine::RectTransform* rect, float y) {
  if (rect) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
  } else {
    engine::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({p.x, y, p.z});
  }
}

}  // namespace

void BGLoop::VisitFields(engine::FieldVisitor& v) { Field(v, "timeMove", timeMove); }

void BGLoop::Start() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Ref<engine::RectTransform> r = rect;
  // The end value is an absolute anchored position, not an offset, and the height is read once
  // here. A strip 960 high placed at (0, 0) slides to (0, -960) in timeMove seconds and then jumps
  // back. The jump stays unseen only if the picture repeats over that height.
  loop_ = Tweens::To([r] { return r ? r->AnchoredPosition() : engine::Vector2{0, 0}; },
                     [r](engine::Vector2 p) {
                       if (r) r->SetAnchoredPosition(p);
                     },
                     engine::Vector2{0, -rect->GetRect().height}, timeMove)
              .SetTarget(transform())
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Restart);
}

void MoveShowUI::VisitFields(engine::FieldVisitor& v) {
  Field(v, "start", start);
  Field(v, "end", end);
}

void MoveShowUI::Show() {
  if (!start || !end) return;
  // Both ends are read when Show is called, so moving the markers during the slide does not change
  // its course.
  transform()->SetPosition(start->Position());
  Tweens::Move(transform(), end->Position(), ShowTime);
}

void BouncingAnim::VisitFields(engine::FieldVisitor& v) {
  Field(v, "autoPlay", autoPlay);
  Field(v, "Loop", Loop);
  Field(v, "originalScale", originalScale);
  Field(v, "delayTimePerLoop", delayTimePerLoop);
  Field(v, "softScale", softScale);
  Field(v, "numberOfBounc", numberOfBounc);
  Field(v, "startBouncPower", startBouncPower);
  Field(v, "firstBouncTime", firstBouncTime);
}

void BouncingAnim::OnEnable() {
  // Only the automatic play is limited to once; PlayAnim neither reads nor sets the flag, so code
  // may call it as often as it likes.
  if (!autoPlay || played) return;
  played = true;
  PlayAnim();
}

void BouncingAnim::PlayAnim() {
  bouncingTween.Kill();
  yBounce_.Kill();
  const float o = originalScale;
  transform()->SetLocalScale({o, o, o});
  engine::Sequence x = Tweens::Sequence();
  engine::Sequence y = Tweens::Sequence();
  // A softScale of 1 or less would never settle; the bounce then keeps its first power and pace.
  const float soft = softScale > 0 ? softScale : 1;
  // With the defaults, x goes to 1.5, 0.667, 1.222 and 0.852 while y mirrors it at 0.5, 1.333,
  // 0.778 and 1.148. The steps take 0.2, 0.133, 0.089 and 0.059 seconds, and the return to 1 takes
  // 0.040. That is about 0.52 seconds of bouncing before the 2 second rest.
  float a = startBouncPower;
  float t = firstBouncTime;
  for (int k = 1; k <= numberOfBounc; ++k) {
    x.Append(Tweens::ScaleX(transform(), o + a, t));
    y.Append(Tweens::ScaleY(transform(), o - a, t));
    t /= soft;
    // The way back to the resting scale belongs to the last bounce and uses the time already
    // shortened above. With no bounces at all, the sequences hold just the pause.
    if (k == numberOfBounc) {
      x.Append(Tweens::ScaleX(transform(), o, t));
      y.Append(Tweens::ScaleY(transform(), o, t));
    }
    // The changed sign turns a wide, flat shape into a narrow, tall one at the next bounce, and
    // the division makes it milder.
    a = -a / soft;
  }
  x.AppendInterval(delayTimePerLoop);
  y.AppendInterval(delayTimePerLoop);
  if (Loop) {
    // Both axes get the same steps, pause and loop settings; a change to one alone would let the
    // two scales drift apart.
    x.SetLoops(-1, engine::LoopType::Restart).SetUpdate(true);
    y.SetLoops(-1, engine::LoopType::Restart).SetUpdate(true);
  }
  bouncingTween = x;
  yBounce_ = y;
}

void BouncingAnim::StopAnim() {
  bouncingTween.Kill();
  yBounce_.Kill();
  transform()->SetLocalScale({originalScale, originalScale, originalScale});
}

void BouncingAnim::AutoSetUp() {
  // A throwaway instance supplies the values, so the member initializers in the header remain the
  // one place where defaults are written. Tweens already running are left as they are until the
  // next PlayAnim.
  const BouncingAnim defaults;
  autoPlay = defaults.autoPlay;
  Loop = defaults.Loop;
  originalScale = defaults.originalScale;
  delayTimePerLoop = defaults.delayTimePerLoop;
  softScale = defaults.softScale;
  numberOfBounc = defaults.numberOfBounc;
  startBouncPower = defaults.startBouncPower;
  firstBouncTime = defaults.firstBouncTime;
  played = false;
}

void NotificationAnim::VisitFields(engine::FieldVisitor& v) {
  Field(v, "autoPlay", autoPlay);
  Field(v, "TimeMove", TimeMove);
  Field(v, "MoveDistance", MoveDistance);
  Field(v, "OriginalScale", OriginalScale);
  Field(v, "TargetScale", TargetScale);
  Field(v, "MoveEase", MoveEase);
  Field(v, "ScaleEase", ScaleEase);
  Field(v, "rect", rect);
}

void NotificationAnim::Awake() {
  if (!rect) rect = GetComponent<engine::RectTransform>();
  originalPos = transform()->LocalPosition();
  // For a widget this y is an anchored height while x and z are local coordinates, so the vector
  // is not a position to assign as a whole. Only y is used afterwards.
  originalPos.y = HeightOf(transform(), rect.Get());
  if (autoPlay) PlayEffect();
}

void NotificationAnim::PlayEffect() {
  // Stopping first also puts the widget back at its resting height, where the rising tween has to
  // begin. Its scale is then overwritten, because the cycle starts from the squashed
  // OriginalScale.
  StopEffect();
  transform()->SetLocalScale(OriginalScale);
  engine::RectTransform* r = rect.Get();
  // Move and scale run side by side: by default the badge rises 10 units in the first 0.5 seconds
  // while going from (2, 0.5, 1) to (1, 1, 1), and undoes both in the next 0.5. Since the end
  // equals the start, the restart shows no jump.
  sequence = Tweens::Sequence()
                 .Insert(0, MoveHeight(transform(), r, originalPos.y + MoveDistance, TimeMove).SetEase(MoveEase))
                 .Insert(0, Tweens::Scale(transform(), TargetScale, TimeMove).SetEase(ScaleEase))
                 .Insert(TimeMove, MoveHeight(transform(), r, originalPos.y, TimeMove).SetEase(MoveEase))
                 .Insert(TimeMove, Tweens::Scale(transform(), OriginalScale, TimeMove).SetEase(ScaleEase))
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetUpdate(true);
}

void NotificationAnim::StopEffect() {
  sequence.Kill();
  // TargetScale is the undistorted look here and OriginalScale the squashed one, so a stopped
  // badge rests at TargetScale.
  transform()->SetLocalScale(TargetScale);
  PlaceHeight(transform(), rect.Get(), originalPos.y);
}

void JumpAndShakeAnim::VisitFields(engine::FieldVisitor& v) {
  Field(v, "autoPlay", autoPlay);
  Field(v, "stretchScale", stretchScale);
  Field(v, "stretchScale2", stretchScale2);
  Field(v, "step1Pivot", step1Pivot);
  Field(v, "step2Pivot", step2Pivot);
  Field(v, "moveDistance", moveDistance);
  Field(v, "shakeAngle", shakeAngle);
  Field(v, "normalScale", normalScale);
  Field(v, "timeStretch", timeStretch);
  Field(v, "timeStretch2", timeStretch2);
  Field(v, "timeDelay", timeDelay);
  Field(v, "timeMove", timeMove);
  Field(v, "timeMove2", timeMove2);
  Field(v, "timeShake", timeShake);
  Field(v, "moveUpEase", moveUpEase);
  Field(v, "moveDownEase", moveDownEase);
  Field(v, "rect", rect);
}

void JumpAndShakeAnim::Awake() {
  if (!rect) rect = GetComponent<engine::RectTransform>();
  originalPos = transform()->LocalPosition();
  originalPos.y = HeightOf(transform(), rect.Get());
  if (autoPlay) PlayEffect();
}

// The cycle lives on the persistent host and reads this widget's fields: it must not outlive it.
void JumpAndShakeAnim::OnDestroy() { engine::StopRoutine(currentEffect_); }

bool JumpAndShakeAnim::IsPlaying() const {
  auto* host = KeloExtensionsManager::Instance();
  return host && engine::RoutineSystem::Of(host->world()).IsRunning(currentEffect_);
}

void JumpAndShakeAnim::PlayEffect() {
  // Ends the earlier cycle before its handle is overwritten; otherwise two cycles would drive the
  // same transform, and the first could no longer be stopped.
  StopEffect();
  currentEffect_ = engine::StartRoutine(KeloExtensionsManager::Instance(), IECycle());
}

void JumpAndShakeAnim::StopEffect() {
  engine::StopRoutine(currentEffect_);
  // Ending the routine only prevents further tweens from being started. Those in flight are found
  // by the id that Tag gave them, and must go before the scale and height are reset or they would
  // write over the reset values.
  Tweens::KillById(static_cast<int64_t>(InstanceId()));
  transform()->SetLocalScale(normalScale);
  PlaceHeight(transform(), rect.Get(), originalPos.y);
}

engine::Tween JumpAndShakeAnim::Tag(engine::Tween t) const {
  // Unscaled updates keep the tweens in step with the RealSeconds waits in IECycle.
  return t.SetUpdate(true).SetId(static_cast<int64_t>(InstanceId()));
}

void JumpAndShakeAnim::SetPivot(engine::Vector2 pivot) {
  if (rect) CanvasUIExtension::SetPivot(rect.Get(), pivot);
}

// The tweens are not awaited themselves: each is followed by a wait of the same length, so a
// changed duration must be changed in both places. With the defaults a round takes 0.2 to stretch,
// 0.2 to rise, 0.7 to shake, 0.1 to fall, 0.2 to land and 2 to rest, 3.4 seconds in all, plus
// three end-of-frame waits after pivot changes.
engine::Routine JumpAndShakeAnim::IECycle() {
  engine::Transform* t = transform();
  SetPivot(step1Pivot);
  co_await engine::EndOfFrame{};
  for (;;) {
    Tag(Tweens::Scale(t, stretchScale, timeStretch));
    co_await engine::RealSeconds{timeStretch};
    Tag(Tweens::Scale(t, normalScale, timeMove));
    Tag(MoveHeight(t, rect.Get(), originalPos.y + moveDistance, timeMove).SetEase(moveUpEase));
    co_await engine::RealSeconds{timeMove};
    SetPivot(step2Pivot);
    co_await engine::EndOfFrame{};
    // The first swing and the final return get half of timeShake because they cover half the
    // angle: 15 degrees in 0.05 seconds, against 30 degrees in 0.1 for the full swings between
    // them.
    Tag(Tweens::LocalRotate(t, {0, 0, -shakeAngle}, timeShake * 0.5f).SetEase(engine::Ease::Linear));
    co_await engine::RealSeconds{timeShake * 0.5f};
    for (int shake = 0; shake < 3; ++shake) {
      Tag(Tweens::Rotate(t, {0, 0, shakeAngle}, timeShake).SetEase(engine::Ease::Linear));
      co_await engine::RealSeconds{timeShake};
      Tag(Tweens::Rotate(t, {0, 0, -shakeAngle}, timeShake).SetEase(engine::Ease::Linear));
      co_await engine::RealSeconds{timeShake};
    }
    Tag(Tweens::LocalRotate(t, {0, 0, 0}, timeShake * 0.5f));
    co_await engine::RealSeconds{timeShake * 0.5f};
    SetPivot(step1Pivot);
    co_await engine::EndOfFrame{};
    Tag(MoveHeight(t, rect.Get(), originalPos.y, timeMove2).SetEase(moveDownEase));
    co_await engine::RealSeconds{timeMove2};
    Tag(Tweens::Scale(t, stretchScale2, timeStretch2));
    co_await engine::RealSeconds{timeStretch2};
    Tag(Tweens::Scale(t, normalScale, timeStretch2));
    co_await engine::RealSeconds{timeStretch2};
    co_await engine::RealSeconds{timeDelay};
    SetPivot(step1Pivot);
    co_await engine::EndOfFrame{};
  }
}

}  // namespace KeloExtension::Animation
