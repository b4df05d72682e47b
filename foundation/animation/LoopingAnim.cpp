/*
 * Drives small repeating effects on scale, rotation, position, alpha, text and texture offset,
 * plus a single pop with a completion callback. The base class calls Play from Start when autoPlay
 * is set, and the derived classes decide what runs. Most keep a tween or sequence handle that Play
 * kills before building a new one; the sprite fade finds its sequence by instance id, the text
 * uses a coroutine, and the texture scroll is a flag read in Update. The pop stands apart from
 * that base and plays only when called.
 */
#include "foundation/animation/LoopingAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace KeloExtension::Animation {

ENGINE_COMPONENT(ScaleAnim);
ENGINE_COMPONENT(SpinningAnim);
ENGINE_COMPONENT(ClockWiseAnimation);
ENGINE_COMPONENT(YoYoAnimation);
ENGINE_COMPONENT(FadingSpriteRenderer);
ENGINE_COMPONENT(LoadingTextAnim);
ENGINE_COMPONENT(MaterialOffsetAnim);
ENGINE_COMPONENT(SpringAnimation);

using engine::Ease;
using engine::Field;
using engine::Tweens::Scale;

void LoopingAnim::VisitFields(engine::FieldVisitor& v) { Field(v, "autoPlay", autoPlay); }

void ScaleAnim::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "originalScale", originalScale);
  Field(v, "targetScale", targetScale);
  Field(v, "time", time);
  Field(v, "time2", time2);
}

void ScaleAnim::Play() {
  scaleTween.Kill();
  transform()->SetLocalScale(originalScale);
  // The second tween starts where the first ends and returns to originalScale, so the restart is
  // seamless. By default a cycle takes 0.4 + 0.7 = 1.1 seconds.
  scaleTween = engine::Tweens::Sequence()
                   .Insert(0, Scale(transform(), targetScale, time).SetEase(Ease::InOutSine))
                   .Insert(time, Scale(transform(), originalScale, time2).SetEase(Ease::InOutSine))
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetUpdate(true);
}

void ScaleAnim::Stop() {
  scaleTween.Kill();
  transform()->SetLocalScale(originalScale);
}

void SpinningAnim::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "spinX", spinX);
  Field(v, "spinY", spinY);
  Field(v, "spinZ", spinZ);
  Field(v, "timeDo", timeDo);
}

void SpinningAnim::Play() {
  playingTween.Kill();
  // A full 360 degrees on the chosen axes brings the object back to the orientation it started
  // from, so restarting the loop does not show. With no axis chosen the tween still runs but turns
  // nothing.
  const engine::Vector3 turn{spinX ? 360.0f : 0.0f, spinY ? 360.0f : 0.0f, spinZ ? 360.0f : 0.0f};
  playingTween = engine::Tweens::Rotate(transform(), turn, timeDo, engine::RotateMode::WorldAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetUpdate(true);
}

void ClockWiseAnimation::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "timeDo", timeDo);
  Field(v, "angle", angle);
  Field(v, "ease", ease);
}

void ClockWiseAnimation::Play() {
  currentSeq.Kill();
  // The x and y angles are taken once, at this call, and held for the whole rocking; only z
  // swings. It starts at +angle, reaches -angle after timeDo and is back after twice that, and the
  // default angle of 0 gives no visible motion.
  engine::Vector3 e = transform()->LocalEulerAngles();
  transform()->SetLocalEulerAngles({e.x, e.y, angle});
  currentSeq = engine::Tweens::Sequence()
                   .Insert(0, engine::Tweens::LocalRotate(transform(), {e.x, e.y, -angle}, timeDo).SetEase(ease))
                   .Insert(timeDo, engine::Tweens::LocalRotate(transform(), {e.x, e.y, angle}, timeDo).SetEase(ease))
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetUpdate(true);
}

void YoYoAnimation::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "distance", distance);
  Field(v, "timeDo", timeDo);
  Field(v, "axis", axis);
  Field(v, "pivot", pivot);
  Field(v, "loopType", loopType);
}

void YoYoAnimation::Ends(const engine::Vector3& placed, engine::Vector3& start, engine::Vector3& end) const {
  engine::Vector3 along{0, 0, 0};
  // The axis value doubles as the vector's index, so the enum's numbers must stay 0 to 2. For a y
  // of 2 and a distance of 0.1, Upper runs from 2 to 1.9, Middle from 2.1 to 1.9 and Bottom from
  // 2.1 to 2; Middle thus covers twice the distance.
  along[static_cast<int>(axis)] = distance;
  start = pivot == AnimPivot::Upper ? placed : placed + along;
  end = pivot == AnimPivot::Bottom ? placed : placed - along;
}

void YoYoAnimation::Play() {
  playingTween.Kill();
  // Taken on the first play only. A replay may find the object in mid-sway, and measuring from
  // there would shift its path a little every time.
  if (!placed_) {
    placed_ = true;
    placedAt_ = transform()->LocalPosition();
  }
  engine::Vector3 start, end;
  Ends(placedAt_, start, end);
  transform()->SetLocalPosition(start);
  playingTween = engine::Tweens::LocalMove(transform(), end, timeDo)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, loopType)
                     .SetUpdate(true);
}

void FadingSpriteRenderer::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "mainSR", mainSR);
  Field(v, "timeDo", timeDo);
  Field(v, "timeDo2", timeDo2);
  Field(v, "fadeFull", fadeFull);
  Field(v, "fade", fade);
  Field(v, "loop", loop);
}

void FadingSpriteRenderer::Play() {
  if (!mainSR) return;
  // No handle is kept, so the instance id set on the sequence below is what lets a replay or Stop
  // find it.
  engine::Tweens::KillById(static_cast<int64_t>(InstanceId()));
  mainSR->SetAlpha(fade);
  // Any negative loop count means endless, 0 is raised to 1, and a positive count is used as it
  // is. A finite run ends at the alpha in fade, whereas Stop leaves the sprite at fadeFull.
  engine::Tweens::Sequence()
      .Insert(0, engine::Tweens::Fade(mainSR.Get(), fadeFull, timeDo).SetEase(Ease::InOutSine))
      .Insert(timeDo, engine::Tweens::Fade(mainSR.Get(), fade, timeDo2).SetEase(Ease::InOutSine))
      .SetLoops(loop < 0 ? -1 : (loop == 0 ? 1 : loop), engine::LoopType::Restart)
      .SetUpdate(true)
      .SetId(static_cast<int64_t>(InstanceId()));
}

void FadingSpriteRenderer::Stop() {
  engine::Tweens::KillById(static_cast<int64_t>(InstanceId()));
  if (mainSR) mainSR->SetAlpha(fadeFull);
}

void LoadingTextAnim::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "mainText", mainText);
  Field(v, "prefix", prefix);
  Field(v, "parttern", parttern);
  Field(v, "loop", loop);
  Field(v, "time", time);
}

void LoadingTextAnim::Awake() {
  if (!mainText) mainText = GetComponent<engine::Text>();
}

void LoadingTextAnim::Start() {
  // The flag is set before the base class may play. An OnEnable that comes earlier does nothing,
  // so the first play is left to Start and later activations restart the text.
  started_ = true;
  LoopingAnim::Start();
}

void LoadingTextAnim::OnEnable() {
  if (started_ && autoPlay) Play();
}

std::string LoadingTextAnim::TextAt(int i) const {
  // With the prefix "Loading" and the default pattern, step 2 gives "Loading..", and step 0 is the
  // bare prefix.
  std::string s = prefix;
  for (int k = 0; k < i; ++k) s += parttern;
  return s;
}

bool LoadingTextAnim::IsCycling() const { return engine::RoutineSystem::Of(world()).IsRunning(cycle_); }

void LoadingTextAnim::Play() {
  // Keeps to one cycle per label; a second one would write its own step over the first one's text.
  Stop();
  cycle_ = engine::StartRoutine(this, IETextCycle());
}

void LoadingTextAnim::Stop() { engine::StopRoutine(cycle_); }

engine::Routine LoadingTextAnim::IETextCycle() {
  int i = 0;
  for (;;) {
    if (mainText) mainText->SetText(TextAt(i));
    co_await engine::Seconds{time};
    // Step loop itself is shown before the wrap, so the default of 3 gives four texts, 0 to 3, and
    // a round of 1.6 seconds. Without a text the steps still advance.
    if (++i > loop) i = 0;
  }
}

void MaterialOffsetAnim::VisitFields(engine::FieldVisitor& v) {
  LoopingAnim::VisitFields(v);
  Field(v, "deltaSpeed", deltaSpeed);
}

void MaterialOffsetAnim::Awake() { render = GetComponent<engine::RendererComponent>(); }

void MaterialOffsetAnim::Update() {
  // The speed is in texture offset per second, and scaling it by the frame's time makes the scroll
  // independent of the frame rate. Stopping leaves the offset where it is.
  if (isPlaying && render) render->material.ScrollTexture(deltaSpeed * world().time.deltaTime);
}

void SpringAnimation::VisitFields(engine::FieldVisitor& v) {
  Field(v, "timeScaleUp", timeScaleUp);
  Field(v, "timeScaleDown", timeScaleDown);
  Field(v, "originalScale", originalScale);
  Field(v, "scaleUp", scaleUp);
}

void SpringAnimation::Play(std::function<void()> finish) {
  // The running spring's caller still gets its finish, before this one starts over.
  if (animTween.IsActive()) animTween.Complete();
  // Set after the completion above, which would otherwise leave its own end scale as the starting
  // point. The pop settles at 1 and not at originalScale, so another originalScale affects only
  // the start.
  transform()->SetLocalScale(originalScale);
  animTween = engine::Tweens::Sequence()
                  .Append(Scale(transform(), scaleUp, timeScaleUp).SetEase(Ease::InOutSine))
                  .Append(Scale(transform(), engine::Vector3{1, 1, 1}, timeScaleDown).SetEase(Ease::InOutSine))
                  .OnComplete([finish] {
                    if (finish) finish();
                  });
}

}  // namespace KeloExtension::Animation
