/*
 * Translates the player trigger's enter and exit events into the visible and hidden states of a
 * graphic animation.
 */
#include "game/player/HighLighter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(HighLighter);

void HighLighter::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "trigger", trigger);
  engine::Field(v, "anim", anim);
}

void HighLighter::Awake() {
  // Without a trigger nothing is subscribed, so the highlight never changes.
  if (!trigger) {
    engine::Log::Warning("[HighLighter] " + gameObject()->Path() + ": no trigger");
    return;
  }
  using KeloExtension::GUI::GraphicState;
  // The subscriptions are kept as members because the callbacks capture this.
  enterSub_ = trigger->OnEnter.Listen([this](PlayerR*) { Play(GraphicState::Visible); });
  exitSub_ = trigger->OnExit.Listen([this](PlayerR*) { Play(GraphicState::Hidden); });
}

void HighLighter::Play(KeloExtension::GUI::GraphicState state) {
  if (KeloExtension::GUI::BaseGraphicAnim* a = anim.Get()) a->PlayAnimation(state, {});
}
