/*
 * Turns a customer's walk, carry and watch states into animator parameters, and in each LateUpdate
 * shows the same states on a procedural body, a model with clips and a pose object, whichever are
 * set. A watch makes a round trip: Watch fires the trigger, the clip's event comes back through
 * OnAnimationEvent and the event trigger, and OnWatchFinished ends it. Awake must run first, as it
 * looks up the parameter ids and registers that listener.
 */
#include "game/bots/CustomerAnimatorR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(CustomerAnimatorR);

void CustomerAnimatorR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "animator", animator);
  engine::Field(v, "eventTrigger", eventTrigger);
  engine::Field(v, "body", body);
  engine::Field(v, "watchPose", watchPose);
  engine::Field(v, "figure", figure);
  engine::Field(v, "walkMotionSpeed", walkMotionSpeed);
}

void CustomerAnimatorR::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!eventTrigger) eventTrigger = GetComponent<AnimationEventTriggerR>();
  if (!body) body = GetComponent<engine::MeshRenderer>();
  if (!figure) figure = GetComponent<engine::ModelRenderer>();
  // ChangeAnimation skips repeats, so an animator that lost its state while disabled would stay
  // out of step with currentState_.
  if (engine::Animator* a = animator.Get()) a->keepAnimatorStateOnDisable = true;
  stateId_ = engine::Animator::StringToHash(StateParam);
  carryId_ = engine::Animator::StringToHash(CarryTypeParam);
  changeId_ = engine::Animator::StringToHash(ChangeStateParam);
  watchId_ = engine::Animator::StringToHash(WatchParam);
  watchTypeId_ = engine::Animator::StringToHash(WatchTypeParam);
  if (AnimationEventTriggerR* t = eventTrigger.Get())
    watchedToken_ = t->RegisterEvent(WatchedEvent, [this] { OnWatchFinished(); });
  if (!CanHearWatched())
    engine::Log::Warning("[CustomerAnimatorR] '" + gameObject()->Path() +
                         "' has no animator or event trigger: its watches end at once");
}

void CustomerAnimatorR::OnDestroy() {
  // The listener captures this object, so it must not outlive it; token 0 means nothing is
  // registered.
  if (AnimationEventTriggerR* t = eventTrigger.Get(); t && watchedToken_) t->UnregisterEvent(WatchedEvent, watchedToken_);
  watchedToken_ = 0;
}

bool CustomerAnimatorR::CanHearWatched() const { return animator && eventTrigger; }

void CustomerAnimatorR::ChangeAnimation(CustomerAnimState state) {
  // The mover raises its events every frame; without this check the change trigger would be set
  // each time.
  if (state == currentState_) return;
  currentState_ = state;
  if (engine::Animator* a = animator.Get()) {
    a->SetInteger(stateId_, static_cast<int>(state));
    a->SetTrigger(changeId_);
  }
}

void CustomerAnimatorR::ChangeCarryingState(CarryingState state) {
  carry_ = state;
  if (engine::Animator* a = animator.Get()) {
    a->SetInteger(carryId_, static_cast<int>(state));
    a->SetTrigger(changeId_);
  }
}

void CustomerAnimatorR::Watch() {
  if (!CanHearWatched()) return;
  engine::Animator* a = animator.Get();
  // The upper bound is excluded, so the type is 0 or 1.
  a->SetInteger(watchTypeId_, world().random.Range(0, 2));
  a->SetTrigger(watchId_);
  isWatching_ = true;
}

void CustomerAnimatorR::OnWatchFinished() { isWatching_ = false; }

void CustomerAnimatorR::OnAnimationEvent(std::string_view name) {
  if (AnimationEventTriggerR* t = eventTrigger.Get()) t->PatchEvent(std::string(name));
}

void CustomerAnimatorR::LateUpdate() {
  if (engine::MeshRenderer* m = body.Get()) {
    const bool walking = currentState_ == CustomerAnimState::Run;
    // Walking wins over watching, so the body bobs only while it stands.
    m->motion = walking ? engine::MeshMotion::Walk : isWatching_ ? engine::MeshMotion::Bob : engine::MeshMotion::None;
    m->motionSpeed = walking ? walkMotionSpeed : 1.0f;
  }
  if (engine::ModelRenderer* f = figure.Get()) {
    // A watch suspends the carrying look but keeps carry_, so the look returns afterwards. While
    // carrying, running plays Carry and standing plays Idle.
    const bool carrying = carry_ != CarryingState::None && !isWatching_;
    f->followAnimator = !carrying;
    f->Play(carrying ? (currentState_ == CustomerAnimState::Run ? "Carry" : "Idle") : "Idle");
  }
  if (engine::GameObject* pose = watchPose.Get(); pose && pose->ActiveSelf() != isWatching_) pose->SetActive(isWatching_);
}
