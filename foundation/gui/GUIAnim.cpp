/*
 * Runs one show or hide across the collected graphics and calls finish when the last is done. Each
 * PlayAnim makes its own shared counter; countdown_ points to the current one, which is how steps
 * from a replaced call are recognised and ignored. Graphics must be collected first, or finish
 * runs immediately.
 */
#include "foundation/gui/GUIAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(GUIAnim);

void GUIAnim::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "dontNeedCloseAnim", dontNeedCloseAnim);
  engine::Field(v, "disableInteractionWhenAnimating", disableInteractionWhenAnimating);
}

void GUIAnim::CollectAnims() {
  if (collected_) return;
  collected_ = true;
  group = GetComponent<engine::CanvasGroup>();
  // "Active" means active below this object: a screen saved inactive still has its graphics.
  const engine::Transform* root = transform();
  for (BaseGraphicAnim* a : gameObject()->GetComponentsInChildren<BaseGraphicAnim>(true)) {
    bool shown = true;
    // Stops before the root, so the screen's own inactive flag does not exclude its graphics.
    for (const engine::Transform* t = a->transform(); t && t != root; t = t->Parent())
      shown = shown && t->gameObject()->ActiveSelf();
    if (shown) anims.emplace_back(a);
  }
}

void GUIAnim::SetInteractable(bool on) {
  if (group) group->interactable = on;
}

void GUIAnim::CancelRunning() {
  if (!countdown_) return;
  countdown_.reset();
  for (auto& a : anims)
    if (a) a->KillAnimation();
  // The killed animations will not reach the step that turns input back on.
  SetInteractable(true);
}

void GUIAnim::PlayAnim(GraphicState state, std::function<void()> finish) {
  std::vector<BaseGraphicAnim*> live;
  for (auto& a : anims)
    if (a) live.push_back(a.Get());
  if ((state == GraphicState::Hidden && dontNeedCloseAnim) || live.empty()) {
    // An instant hide still cancels a show in progress, or its finish would open a closed screen.
    CancelRunning();
    if (finish) finish();
    return;
  }
  // Set to the full number before anything starts, so an animation that completes immediately
  // cannot end the run early: with three graphics only the third step reaches zero.
  auto countdown = std::make_shared<int>(static_cast<int>(live.size()));
  countdown_ = countdown;
  SetInteractable(!disableInteractionWhenAnimating);
  engine::Ref<GUIAnim> self = this;
  auto step = [self, countdown, finish] {
    if (!self || self->countdown_ != countdown) return;  // replaced by a later call
    if (--*countdown != 0) return;
    // Cleared before finish, which may itself start another animation.
    self->countdown_.reset();
    self->SetInteractable(true);
    if (finish) finish();
  };
  for (BaseGraphicAnim* a : live) {
    a->KillAnimation();
    a->PlayAnimation(state, step);
  }
}

}  // namespace KeloExtension::GUI
