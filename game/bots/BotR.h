#pragma once
// BotR<TBot>: the base of every non-player character: a pooled object that walks the navigation
// mesh and whose behaviour is the current state of its machine.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/common/Caller.h"
#include "foundation/common/RecylableObject.h"
#include "game/bots/BotMoverR.h"
#include "game/bots/StateMachine.h"

// Logic runs on every 15th frame of a bot; turning and arrival checks run every frame.
constexpr int kBotLogicInterval = 15;
// Rotate closes this fraction of the turn per second of frame time (an exponential turn).
constexpr float kBotTurnRate = 10;
// Rotations closer than this count as the same (degrees).
constexpr float kBotSameRotationAngle = 2;

template <class TBot>
class BotR : public KeloExtension::RecylableObject {
 public:
  using Machine = ::StateMachine<TBot>;

  BotMoverR* Mover() const { return mover_.Get(); }
  Machine* StateMachine() const { return stateMachine_.get(); }

  // Squared distance to targetMove under the mover's interactable range. Until it is given a
  // destination a bot counts as arrived wherever it stands, also after its spawner has placed it.
  bool IsReachedTarget() const {
    if (!hasDestination_) return true;
    const engine::Vector3 d = transform()->Position() - targetMove;
    return glm::dot(d, d) < InteractableRange();
  }
  // Arrived, at most once per Caller interval: every true answer of the throttle re-arms it,
  // even when the bot turns out not to have arrived.
  bool CanInteraction() {
    if (!Caller.Call()) return false;
    return IsReachedTarget();
  }
  // Remembered even when the agent cannot move, so arrival is measured against the asked point.
  void SetDestination(const engine::Vector3& position) {
    targetMove = position;
    hasDestination_ = true;
    if (BotMoverR* m = Mover()) m->SetDestination(position);
  }

  void LookTo(const engine::Transform* target) {
    if (target) Rotate(engine::math::LookRotation(target->Position() - transform()->Position()));
  }
  // One step of the turn; states call it every frame.
  void Rotate(const engine::Quaternion& target) {
    engine::Transform* t = transform();
    t->SetRotation(engine::math::Lerp(t->Rotation(), target, world().time.deltaTime * kBotTurnRate));
  }
  bool IsLookingTo(const engine::Transform* target) const {
    return target && IsSameRotation(engine::math::LookRotation(target->Position() - transform()->Position()));
  }
  bool IsSameRotation(const engine::Quaternion& target) const {
    return engine::math::Angle(transform()->Rotation(), target) < kBotSameRotationAngle;
  }

  template <class TState>
  void ChangeState() {
    if (Machine* m = StateMachine())
      m->template ChangeState<TState>();
    else
      engine::Log::Error("[BotR] '" + gameObject()->Path() + "' has no state machine for " + StateTypeName<TState>());
  }

  // Every spawn from the pool starts the bot clean, before its spawner sets it up.
  void OnSpawn() override {
    KeloExtension::RecylableObject::OnSpawn();
    ResetForSpawn();
  }

  void VisitFields(engine::FieldVisitor& v) override {
    KeloExtension::RecylableObject::VisitFields(v);
    engine::Field(v, "Caller", Caller);
  }

  // Editor-configured throttle of CanInteraction.
  KeloExtension::RandomDelayCaller Caller;
  // The last destination given through SetDestination.
  engine::Vector3 targetMove{0.0f};
  // Frames since the last logic tick.
  int updateNum = 0;

 protected:
  // Creation steps, once per object; overrides call the base first.
  void Awake() override {
    KeloExtension::RecylableObject::Awake();
    GetNeccessaryComponents();
    RegisterEvents();
    Init();
  }
  virtual void GetNeccessaryComponents() {
    mover_ = GetComponent<BotMoverR>();
    if (!mover_) engine::Log::Warning("[BotR] '" + gameObject()->Path() + "' has no BotMoverR");
  }
  virtual void RegisterEvents() {
    if (BotMoverR* m = Mover()) {
      stopMoveSubscription_ = m->OnStopMove.Listen([this] { OnStopMove(); });
      startMoveSubscription_ = m->OnStartMove.Listen([this] { OnStartMove(); });
    }
  }
  // A fresh bot counts as arrived where it stands. Concrete bots call this, then NewStateMachine.
  virtual void Init() {
    targetMove = transform()->Position();
    hasDestination_ = false;
  }
  void NewStateMachine() { stateMachine_ = std::make_unique<Machine>(static_cast<TBot*>(this)); }

  // The per-frame step; bots that extend it call this first.
  void Update() override {
    Machine* m = StateMachine();
    if (!m) return;
    if (++updateNum >= kBotLogicInterval) {
      updateNum = 0;
      m->CurrentState()->HandleLogic();
    }
    // The state current now: a switch made by the logic shows in this same frame.
    m->CurrentState()->FrameUpdate();
  }
  void FixedUpdate() override {
    if (Machine* m = StateMachine()) m->CurrentState()->PhysicsUpdate();
  }

  // From the mover, every frame; concrete bots switch their walk and idle animations here.
  virtual void OnStopMove() {}
  virtual void OnStartMove() {}

  // A timed call on game time that belongs to this bot: a spawn from the pool cancels it, so a
  // call left over from an earlier visit never reaches the next one.
  engine::Tween DelayCall(float seconds, std::function<void()> call) {
    return engine::Tweens::DelayedCall(seconds, std::move(call), /*ignoreTimeScale=*/false).SetTarget(this).SetLink(this);
  }

 private:
  float InteractableRange() const {
    const BotMoverR* m = Mover();
    return m ? m->GetInteractableRange() : 1.0f;  // as if the stopping distance were 0
  }

  // A pooled bot keeps its machine across visits. Without this it would come back still in the
  // state it left in (a customer walking home, who recycles on arrival) and with the target and
  // pending calls of that visit, and act on them before its manager has set it up again.
  void ResetForSpawn() {
    engine::Tweens::Kill(this);
    if (Machine* m = StateMachine()) m->Reset();
    updateNum = 0;
    targetMove = transform()->Position();
    hasDestination_ = false;
  }

  engine::Ref<BotMoverR> mover_;
  std::unique_ptr<Machine> stateMachine_;
  engine::Subscription stopMoveSubscription_, startMoveSubscription_;
  bool hasDestination_ = false;
};
