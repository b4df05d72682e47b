#pragma once
// StateMachine<TOwner>: holds a bot's current and previous state and switches between them.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "game/bots/BaseState.h"
#include "game/bots/StateFactory.h"

template <class TOwner>
class StateMachine {
 public:
  // Starts on a do-nothing placeholder (entered at once) with another one as the previous state,
  // so a bot's ticks are harmless until its first ChangeState.
  explicit StateMachine(TOwner* owner) : factory(owner, this) {
    for (BaseState<TOwner>* p : {&placeholderPrev_, &placeholder_}) {
      p->SetOwner(owner);
      p->SetStateMachine(this);
    }
    prevState_ = &placeholderPrev_;
    currentState_ = &placeholder_;
    currentState_->Enter();
  }
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // Exit the current state, then enter TState. The new state is current before its Enter runs,
  // so an Enter may switch again; the nested switch then exits the state just entered.
  template <class TState>
  void ChangeState() {
    CurrentStateName = StateTypeName<TState>();
    currentState_->Exit();
    TState* state = factory.template GetState<TState>();
    prevState_ = currentState_;
    currentState_ = state;
    state->Enter();
  }

  // Back to the previous state; the previous state itself stays as it was.
  void BackToPrevState() {
    currentState_->Exit();
    currentState_ = prevState_;
    currentState_->Enter();
  }

  // Leaves the current state for the placeholders, as a fresh machine stands. The cached states
  // and their fields stay; each resets what it needs in its Enter.
  void Reset() {
    currentState_->Exit();
    CurrentStateName.clear();
    prevState_ = &placeholderPrev_;
    currentState_ = &placeholder_;
    currentState_->Enter();
  }

  BaseState<TOwner>* CurrentState() const { return currentState_; }
  BaseState<TOwner>* PrevState() const { return prevState_; }
  // True while no state has been asked for since creation or the last Reset.
  bool IsIdle() const { return currentState_ == &placeholder_; }
  // True when the state running now is exactly a TState (not one derived from it). Asks the
  // running state itself, so a BackToPrevState answers too, unlike CurrentStateName.
  template <class TState>
  bool IsIn() const {
    static_assert(std::is_base_of_v<BaseState<TOwner>, TState>, "a state of this owner");
    return typeid(*currentState_) == typeid(TState);
  }

  // Name of the state last asked for by ChangeState; informative only.
  std::string CurrentStateName;
  StateFactory<TOwner> factory;

 private:
  BaseState<TOwner> placeholderPrev_, placeholder_;
  BaseState<TOwner>* currentState_ = nullptr;
  BaseState<TOwner>* prevState_ = nullptr;
};
