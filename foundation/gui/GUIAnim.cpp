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

void GUIAnim::Awake() {
  anims = gameObject()->GetComponentsInChildren<BaseGraphicAnim>(false);
  group = GetComponent<engine::CanvasGroup>();
}

void GUIAnim::SetInteractable(bool on) {
  if (group) group->interactable = on;
}

void GUIAnim::PlayAnim(GraphicState state, std::function<void()> finish) {
  if ((state == GraphicState::Hidden && dontNeedCloseAnim) || anims.empty()) {
    if (finish) finish();
    return;
  }
  auto countdown = std::make_shared<int>(static_cast<int>(anims.size()));
  countdown_ = countdown;
  SetInteractable(!disableInteractionWhenAnimating);
  engine::Ref<GUIAnim> self = this;
  auto step = [self, countdown, finish] {
    if (--*countdown != 0) return;
    if (self) self->SetInteractable(true);
    if (finish) finish();
  };
  for (BaseGraphicAnim* a : anims) {
    a->KillAnimation();
    a->PlayAnimation(state, step);
  }
}

}  // namespace KeloExtension::GUI
