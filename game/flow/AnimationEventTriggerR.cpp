/*
 * Creates an event when its name is first registered and fires it by name; unregistering or firing
 * an unknown name does nothing.
 */
#include "game/flow/AnimationEventTriggerR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(AnimationEventTriggerR);

engine::EventToken Observer::RegisterEvent(const std::string& name, std::function<void()> callback) {
  // A new name gets an empty pointer here, which the next line fills.
  auto& e = events_[name];
  if (!e) e = std::make_unique<engine::Event<>>();
  return e->Subscribe(std::move(callback));
}

void Observer::UnregisterEvent(const std::string& name, engine::EventToken token) {
  if (auto it = events_.find(name); it != events_.end()) it->second->Unsubscribe(token);
}

void Observer::PatchEvent(const std::string& name) {
  if (auto it = events_.find(name); it != events_.end() && !it->second->Empty()) it->second->Invoke();
}
