#pragma once
// BaseState<TOwner>: the base of every bot state; the machine and the bot call its hooks.
template <class TOwner>
class StateMachine;
template <class TOwner>
class StateFactory;

template <class TOwner>
class BaseState {
 public:
  virtual ~BaseState() = default;

  // Overrides of Enter, Exit, HandleLogic and FrameUpdate call the base first.
  virtual void OnCreated() {}
  virtual void SetOwner(TOwner* o) { owner = o; }
  virtual void Enter() { isActiving_ = true; }
  virtual void HandleLogic() {}    // every 15th frame: decisions, targets, transitions
  virtual void FrameUpdate() {}    // every frame: turning and arrival checks
  virtual void PhysicsUpdate() {}  // every fixed step
  virtual void Exit() { isActiving_ = false; }

  void SetStateMachine(StateMachine<TOwner>* machine) { stateMachine = machine; }
  // True between Enter and Exit.
  bool isActiving() const { return isActiving_; }

 protected:
  TOwner* owner = nullptr;
  StateMachine<TOwner>* stateMachine = nullptr;

 private:
  bool isActiving_ = false;
};
