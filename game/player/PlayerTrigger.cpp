/*
 * Filters collider events down to the player and passes them on as OnEnter and OnExit. The slot
 * stayingPlayer_ spans the exit delay, which is how a quick return is told from a new visit.
 */
#include "game/player/PlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"

ENGINE_COMPONENT(PlayerTrigger);

void PlayerTrigger::Active(bool value) {
  Trigger::Active(value);
  stayingPlayer_ = nullptr;
}

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag(TagNamesR::PLAYER)) return;
  PlayerR* player = other.GetComponent<PlayerR>();
  if (!player) return;
  CancelExit();
  if (stayingPlayer_.Get() == player) return;  // back within the delay: silent
  stayingPlayer_ = player;
  OnEnter(player);
}

void PlayerTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject()->CompareTag(TagNamesR::PLAYER)) return;
  PlayerR* player = other.GetComponent<PlayerR>();
  if (!player || stayingPlayer_.Get() != player) return;
  // A reference instead of a raw pointer, because the player may be destroyed before the delay
  // ends.
  engine::Ref<PlayerR> leaving = player;
  ScheduleExit([this, leaving] {
    // StayingPlayer() still names the player while the listeners run.
    OnExit(leaving.Get());
    stayingPlayer_ = nullptr;
  });
}
