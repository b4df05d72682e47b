/*
 * Turns the delayed exit report of the PlayerTrigger on the same object into a dive.
 */
#include "game/player/JumpTriggerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"

ENGINE_COMPONENT(JumpTriggerR);

void JumpTriggerR::Awake() {
  auto* trigger = GetComponent<PlayerTrigger>();
  if (!trigger) {
    engine::Log::Warning("JumpTriggerR on '" + gameObject()->name() + "' has no PlayerTrigger");
    return;
  }
  exit_ = trigger->OnExit.Listen([](PlayerR* player) {
    // The trigger can report a player that was destroyed during the delay, hence the null test.
    if (player) player->Dive();
  });
}
