#include "foundation/gui/BaseGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace KeloExtension::GUI {

// A plain screen (an overlay, a loading cover) needs nothing beyond the base.
ENGINE_COMPONENT(BaseGUI);
// A popup that needs nothing but its close buttons.
ENGINE_COMPONENT(BasePopupGUI);

void BaseGUI::CreationHook() {
  if (setUp_) return;
  setUp_ = true;
  if (auto* a = GetComponent<GUIAnim>()) a->CollectAnims();
  SetUp();
}

void BaseGUI::SetUp() { anim = GetComponent<GUIAnim>(); }

engine::Canvas* BaseGUI::MainCanvas() {
  if (!mainCanvas_) mainCanvas_ = GetComponent<engine::Canvas>();
  return mainCanvas_.Get();
}

void BaseGUI::Open(const GuiParams*) {
  CreationHook();
  gameObject()->SetActive(true);
  engine::Ref<BaseGUI> self = this;
  auto finish = [self] {
    if (self) self->OnOpened();
  };
  if (anim) anim->PlayAnim(GraphicState::Visible, finish);
  else finish();
}

void BaseGUI::Close() {
  CreationHook();
  engine::Ref<BaseGUI> self = this;
  auto finish = [self] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    self->OnClosed();
  };
  if (anim) anim->PlayAnim(GraphicState::Hidden, finish);
  else finish();
}

void BaseGUI::OnClosed() { gameObject()->SetActive(false); }

void BasePopupGUI::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "closeButtons", closeButtons); }

void BasePopupGUI::SetUp() {
  BaseGUI::SetUp();
  for (auto& b : closeButtons)
    if (b) buttonSubscriptions_ += b->onClick.Listen([this] { Close(); });
}

int BasePopupGUI::OpeningCount() {
  const engine::World* w = engine::World::Current();
  const OpenPopups* open = w ? w->GetService<OpenPopups>() : nullptr;
  return open ? open->count : 0;
}

void BasePopupGUI::Count(int change) {
  OpenPopups* open = world().GetService<OpenPopups>();
  if (!open) open = &world().Emplace<OpenPopups>();
  open->count += change;
}

void BasePopupGUI::Open(const GuiParams* initParams) {
  BaseGUI::Open(initParams);
  // Opening an open popup again replays its animation but counts it once.
  if (!counted_) {
    counted_ = true;
    Count(+1);
  }
}

void BasePopupGUI::OnClosed() {
  BaseGUI::OnClosed();
  // Hiding a popup that was never counted open leaves the count alone, so it cannot go negative.
  if (counted_) {
    counted_ = false;
    Count(-1);
  }
}

void BasePopupGUI::OnDestroy() {
  if (counted_) {
    counted_ = false;
    Count(-1);
  }
  buttonSubscriptions_.Clear();
}

}  // namespace KeloExtension::GUI
