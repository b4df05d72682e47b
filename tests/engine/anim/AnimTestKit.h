/*
 * Gives the animation tests short builders for states, transitions and parameters, plus a
 * component that records delivered events. A test fills a controller from the builders, passes it
 * to MakeAnimator and adds an EventLog to the same object, since the log finds its animator
 * through GetComponent. The world owns what is created, so the returned pointers are good only
 * while it lives.
 */
#pragma once
// Helpers for the animation tests: controllers written in a line or two, and an event recorder.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace animtest {

using namespace engine;

inline AnimatorState State(std::string name, float length, bool loop, std::vector<AnimationEventKey> events = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.events = std::move(events);
  return s;
}

inline AnimatorTransition Transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions = {},
                                     float duration = 0) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

inline AnimatorTransition ExitTransition(std::string from, std::string to, float exitTime, float duration = 0,
                                         std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t = Transition(std::move(from), std::move(to), std::move(conditions), duration);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

// Only the default that matches the type counts: Param("State", Int, 0, 2) starts at 2, and the 0
// merely fills the float's place.
inline AnimatorParameter Param(std::string name, AnimatorParameterType type, float f = 0, int i = 0, bool b = false) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  p.defaultFloat = f;
  p.defaultInt = i;
  p.defaultBool = b;
  return p;
}

// Writes down every event with the animator's state and normalized time at delivery.
class EventLog : public Component, public IAnimationEventReceiver {
 public:
  struct Entry {
    std::string name, state;
    float normalizedTime;
  };
  std::vector<Entry> entries;
  std::function<void(std::string_view)> onEvent;
  void OnAnimationEvent(std::string_view name) override {
    const Animator* a = GetComponent<Animator>();
    entries.push_back({std::string(name), a ? a->currentStateName() : "", a ? a->normalizedTime() : 0});
    // Runs last, so the entry holds the state from before a reaction that may play another state
    // or destroy the object.
    if (onEvent) onEvent(name);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.name);
    return out;
  }
};

inline Animator* MakeAnimator(World& w, AnimatorController c, const char* name = "Model") {
  GameObject* g = w.CreateGameObject(name);
  auto* a = g->AddComponent<Animator>();
  a->controller = std::move(c);
  // The component was added without a controller, so it is bound again once it has one.
  a->Rebind();
  return a;
}

}  // namespace animtest
