#pragma once
// StateFactory<TOwner>: makes each state class once per machine and hands out the cached one.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/bots/BaseState.h"

namespace botdetail {
std::string Demangle(const char* mangled);
}

// "VisitorViewingStateR": the full name of a state class, for logs and inspection.
template <class TState>
const std::string& StateTypeName() {
  static const std::string name = botdetail::Demangle(typeid(TState).name());
  return name;
}

template <class TOwner>
class StateFactory {
 public:
  StateFactory(TOwner* owner, StateMachine<TOwner>* stateMachine) : owner_(owner), stateMachine_(stateMachine) {}
  StateFactory(const StateFactory&) = delete;
  StateFactory& operator=(const StateFactory&) = delete;

  // The one TState of this machine; made, wired and told OnCreated on the first request.
  template <class TState>
  TState* GetState() {
    static_assert(std::is_base_of_v<BaseState<TOwner>, TState>, "a state of this owner");
    // Keyed by type rather than by name, so that two classes of one name in different namespaces
    // never share a slot. A bot has a handful of states: a scan beats a hash.
    const std::type_index key(typeid(TState));
    for (auto& [k, s] : states_)
      if (k == key) return static_cast<TState*>(s.get());
    auto created = std::make_unique<TState>();
    TState* state = created.get();
    states_.emplace_back(key, std::move(created));
    state->SetOwner(owner_);
    state->SetStateMachine(stateMachine_);
    state->OnCreated();
    return state;
  }
  size_t Count() const { return states_.size(); }

 private:
  TOwner* owner_;
  StateMachine<TOwner>* stateMachine_;
  std::vector<std::pair<std::type_index, std::unique_ptr<BaseState<TOwner>>>> states_;
};
