/*
 * Finds the PlayerTrigger on its own object at Awake and forwards its enter and exit events to
 * virtual handlers that subclasses override.
 */
#include "game/facilities/BaseInteractionPointR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"

ENGINE_COMPONENT(BaseInteractionPointR);

void BaseInteractionPointR::Awake() {
  LockedFeatureR::Awake();
  trigger = GetComponent<PlayerTrigger>();
  // Without a trigger nothing is subscribed, so neither handler is reached from here.
  if (!trigger) {
    engine::Log::Warning("[BaseInteractionPointR] " + gameObject()->Path() + ": no PlayerTrigger on the point");
    return;
  }
  triggerSubs_ += trigger->OnEnter.Listen([this](PlayerR* player) { OnPlayerEnter(player); });
  triggerSubs_ += trigger->OnExit.Listen([this](PlayerR* player) { OnPlayerExit(player); });
}
