/*
 * Takes a collectable creature from placement to pickup: a level-up re-checks whether its kind can
 * be caught, a completed progress point starts the player's dive, and BeCatched frees the spot and
 * recycles the object. Creature and spot point at each other, so SetContainer and BeCatched update
 * both sides. The highlight follows the player's range and is hidden once a dive begins.
 */
#include "game/seafloor/StaticMarinerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/facilities/ProgressPointR.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "game/seafloor/StaticMarinerContainerR.h"

ENGINE_COMPONENT(StaticMarinerR);

void StaticMarinerR::VisitFields(engine::FieldVisitor& v) {
  MarinerR::VisitFields(v);
  engine::Field(v, "highlighter", highlighter);
  engine::Field(v, "progressPoint", progressPoint);
}

void StaticMarinerR::RegisterEvents() {
  MarinerR::RegisterEvents();
  levelSub_ = DataManagerR::OnLevelUp.Listen([this] { OnLevelChange(); });
  if (ProgressPointR* p = progressPoint.Get()) progressSub_ = p->OnCompleteProgress.Listen(this, &StaticMarinerR::OnCompleteProgress);
}

void StaticMarinerR::OnDestroy() {
  levelSub_.Reset();
  progressSub_.Reset();
}

void StaticMarinerR::Init() {
  MarinerR::Init();
  OnLevelChange();
}

void StaticMarinerR::OnLevelChange() {
  MarinerDataR* d = Data();
  // Without a data record the creature stays inactive, the same as a locked kind.
  Active(d && d->CanCatch());
}

void StaticMarinerR::Active(bool value) {
  MarinerR::Active(value);
  if (ProgressPointR* p = progressPoint.Get()) {
    p->Active(value);
    // The point sits on a child of its own; the creature's object stays on either way.
    if (p->gameObject() != gameObject()) p->gameObject()->SetActive(value);
  }
}

void StaticMarinerR::SetContainer(StaticMarinerContainerR* spot) {
  // The old spot is cleared before the new one is stored, so passing the same spot again leaves it
  // occupied rather than empty.
  if (StaticMarinerContainerR* old = container_.Get()) old->RemoveCurrent();
  container_ = spot;
  if (spot) spot->Store(this);
}

void StaticMarinerR::OnCompleteProgress(PlayerR* player) {
  // A bot or another body filling the point collects nothing: only the player dives.
  if (!player || player->isDeepDiving) return;
  Active(false);
  player->DeepDive(this);
  PlayHighlight(KeloExtension::GUI::GraphicState::Hidden);
}

void StaticMarinerR::BeCatched() {
  MarinerR::BeCatched();
  // The spot is cleared only while it still names this creature, so another one stored there since
  // is not dropped.
  if (StaticMarinerContainerR* spot = container_.Get(); spot && spot->Mariner() == this) spot->RemoveCurrent();
  container_ = nullptr;
  Recyle();
}

void StaticMarinerR::OnPlayerGetInRange(engine::GameObject* fisherman) {
  MarinerR::OnPlayerGetInRange(fisherman);
  PlayHighlight(KeloExtension::GUI::GraphicState::Visible);
}

void StaticMarinerR::OnPlayerGetOutRange(engine::GameObject* fisherman) {
  MarinerR::OnPlayerGetOutRange(fisherman);
  PlayHighlight(KeloExtension::GUI::GraphicState::Hidden);
}

void StaticMarinerR::PlayHighlight(KeloExtension::GUI::GraphicState state) {
  if (KeloExtension::GUI::BaseGraphicAnim* h = highlighter.Get()) h->PlayAnimation(state, nullptr);
}
