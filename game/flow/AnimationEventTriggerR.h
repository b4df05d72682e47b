#pragma once
// AnimationEventTriggerR: named animation events, keyed at clip moments, fanned out to listeners.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A map from event name to its combined callback.
class Observer {
 public:
  engine::EventToken RegisterEvent(const std::string& name, std::function<void()> callback);
  void UnregisterEvent(const std::string& name, engine::EventToken token);
  void PatchEvent(const std::string& name);
  void ClearEvents() { events_.clear(); }
  bool HasEvent(const std::string& name) const { return events_.count(name) > 0; }

 private:
  std::map<std::string, std::unique_ptr<engine::Event<>>> events_;
};

class AnimationEventTriggerR : public engine::Component {
 public:
  engine::EventToken RegisterEvent(const std::string& name, std::function<void()> cb) {
    return trigger.RegisterEvent(name, std::move(cb));
  }
  void UnregisterEvent(const std::string& name, engine::EventToken t) { trigger.UnregisterEvent(name, t); }
  void PatchEvent(const std::string& name) { trigger.PatchEvent(name); }
  void ClearEvents() { trigger.ClearEvents(); }

  Observer trigger;
};
