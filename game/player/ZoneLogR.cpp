/*
 * Logs two views of the same zone side by side: the direct calls from PlayerR, and the
 * PlayerTrigger events, whose exit comes later by the delay.
 */
#include "game/player/ZoneLogR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"

ENGINE_COMPONENT(ZoneLogR);

void ZoneLogR::Awake() {
  // The PlayerTrigger is optional; without it the direct calls are still logged.
  if (auto* trigger = GetComponent<PlayerTrigger>()) {
    subs_ += trigger->OnEnter.Listen([this](PlayerR*) { engine::Log::Info("Zone " + gameObject()->name() + ": trigger enter"); });
    subs_ += trigger->OnExit.Listen([this](PlayerR*) { engine::Log::Info("Zone " + gameObject()->name() + ": trigger exit"); });
  }
}

void ZoneLogR::OnPlayerEnter(PlayerR*) {
  // Restarting here makes the exit line count the pulses of one visit.
  pulses_ = 0;
  engine::Log::Info("Zone " + gameObject()->name() + ": enter");
}

void ZoneLogR::OnPlayerStay(PlayerR*) {
  engine::Log::Info("Zone " + gameObject()->name() + ": stay " + std::to_string(++pulses_));
}

void ZoneLogR::OnPlayerExit(PlayerR*) {
  engine::Log::Info("Zone " + gameObject()->name() + ": exit after " + std::to_string(pulses_) + " pulses");
}
