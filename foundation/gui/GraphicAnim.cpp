/*
 * Plays the show and hide tweens of a graphic. Each call first puts the graphic in the pose of the
 * opposite state, then tweens it to the pose of the asked state and runs the callback on
 * completion. The tween is kept in a member, so a new play kills the one before.
 */
#include "foundation/gui/GraphicAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(GraphicMove);
ENGINE_COMPONENT(GraphicScale);

engine::RectTransform* GraphicMove::Target() {
  if (!target) target = GetComponent<engine::RectTransform>();
  return target.Get();
}

void GraphicMove::PlayAnimation(GraphicState state, std::function<void()> finish) {
  engine::RectTransform* rect = Target();
  if (!rect) {
    engine::Log::Warning("[GraphicMove] " + gameObject()->Path() + ": no RectTransform to move; finished at once");
    // A caller may be waiting on finish, so it runs even with nothing to move.
    if (finish) finish();
    return;
  }
  rect->SetAnchoredPosition(GetOpositeConfigs(state).AnchorPosition);
  const MoveConfigs& to = GetConfigs(state);
  moveTween.Kill();
  // Both lambdas test this reference on each step, so a rectangle that goes away mid-tween is
  // neither read nor written.
  engine::Ref<engine::RectTransform> r = rect;
  moveTween = engine::Tweens::To([r] { return r ? r->AnchoredPosition() : engine::Vector2{0, 0}; },
                                 [r](engine::Vector2 p) {
                                   if (r) r->SetAnchoredPosition(p);
                                 },
                                 to.AnchorPosition, to.TimeDo)
                  .SetTarget(rect)
                  .SetEase(to.Ease)
                  .OnComplete([finish] {
                    if (finish) finish();
                  });
}

void GraphicScale::PlayAnimation(GraphicState state, std::function<void()> finish) {
  transform()->SetLocalScale(GetOpositeConfigs(state).Scale);
  const ScaleConfigs& to = GetConfigs(state);
  doingTween.Kill();
  doingTween = engine::Tweens::Scale(transform(), to.Scale, to.TimeDo).SetEase(to.Ease).OnComplete([finish] {
    // An empty std::function throws when called, hence the test.
    if (finish) finish();
  });
}

}  // namespace KeloExtension::GUI
