#pragma once
// CustomerAnimatorR: the animation of a customer's character model: walk and idle, carrying,
// and the watching pose that ends with the clip's "Watched" event.
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "game/flow/AnimationEventTriggerR.h"

enum class CustomerAnimState { Idle = 0, Run = 1 };
enum class CarryingState { None = 0, Fish = 1 };

class CustomerAnimatorR : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  static inline const std::string StateParam = "State";
  static inline const std::string CarryTypeParam = "CarryType";
  static inline const std::string ChangeStateParam = "ChangeState";
  static inline const std::string WatchParam = "Watch";
  static inline const std::string WatchTypeParam = "WatchType";
  static inline const std::string WatchedEvent = "Watched";

  // Only a change of state reaches the animator.
  void ChangeAnimation(CustomerAnimState state);
  // Always reaches the animator, repeats included.
  void ChangeCarryingState(CarryingState state);
  // One of the two watch clips; IsWatching until its "Watched" event. A model without an
  // animator or event relay never hears that event, so its watch ends at once.
  void Watch();
  void OnWatchFinished();

  bool IsWatching() const { return isWatching_; }
  CustomerAnimState CurrentState() const { return currentState_; }
  CarryingState CurrentCarry() const { return carry_; }

  // The animator's clip events, relayed to the event trigger's listeners.
  void OnAnimationEvent(std::string_view name) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Animator> animator;
  engine::Ref<AnimationEventTriggerR> eventTrigger;
  // The body whose procedural walk shows the run; the pose object shown while watching.
  engine::Ref<engine::MeshRenderer> body;
  engine::Ref<engine::GameObject> watchPose;
  // A model with clips named like the animator's states; it shows "Carry" while carrying.
  engine::Ref<engine::ModelRenderer> figure;
  float walkMotionSpeed = 2.5f;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  bool CanHearWatched() const;

  CustomerAnimState currentState_ = CustomerAnimState::Idle;
  CarryingState carry_ = CarryingState::None;
  bool isWatching_ = false;
  int stateId_ = 0, carryId_ = 0, changeId_ = 0, watchId_ = 0, watchTypeId_ = 0;
  engine::EventToken watchedToken_ = 0;
};
