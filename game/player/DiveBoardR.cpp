/*
 * Makes a player who enters the trigger dive, then plays the board's animation and the dive sound;
 * colliders without a PlayerR are ignored.
 */
#include "game/player/DiveBoardR.h"

#include "engine/anim/SimpleAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "foundation/audio/AudioManager.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(DiveBoardR);

void DiveBoardR::OnTriggerEnter(engine::Collider& other) {
  PlayerR* player = other.GetComponent<PlayerR>();
  if (!player) return;
  player->Dive();
  // The dive has already been started, so a missing animation component, clip name or audio
  // manager does not prevent it.
  if (auto* anim = GetComponent<engine::SimpleAnimation>(); anim && !boardAnimation.empty()) anim->Play(boardAnimation);
  if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(diveSound.Shared());
  engine::Log::Info("Dive board");
}

void DiveBoardR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "boardAnimation", boardAnimation);
  engine::Field(v, "diveSound", diveSound);
}
