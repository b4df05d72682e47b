#pragma once
// Animator: runs an AnimatorController on its object. Named int, float, bool and trigger
// parameters drive the transitions between states; the states' clip timing runs in game time and
// fires the clips' named events at their moments, to every IAnimationEventReceiver on the object.
// The renderer reads the current (and, while blending, the next) state and time to pose models.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
 public:
  AnimatorController controller;  // call Rebind() after changing it on a running animator
  float speed = 1;                // playback rate of every state
  // Off, a disabled animator starts again from the controller's defaults when re-enabled.
  bool keepAnimatorStateOnDisable = false;

  // Parameter ids, for callers that look names up once.
  static int StringToHash(std::string_view name);

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // also reads triggers
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  float GetFloat(int id) const;
  int GetInteger(int id) const;
  bool GetBool(int id) const;
  bool HasParameter(std::string_view name) const { return FindParam(StringToHash(name)) >= 0; }

  // Jumps to a state at once, ending any blend.
  void Play(std::string_view state, float normalizedTime = 0);
  // Blends from the current state into another over `duration` seconds.
  void CrossFade(std::string_view state, float duration, float normalizedTime = 0);
  // Back to the controller's default state and parameter values.
  void Rebind();
  // Advances by deltaTime seconds (times speed); the animation system calls it every frame.
  void Step(float deltaTime);

  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  // Of the current state; its whole part counts the loops done.
  float normalizedTime() const { return NormalizedOf(current_); }
  bool IsInTransition() const { return inTransition_; }
  const std::string& nextStateName() const;  // empty unless blending
  float nextNormalizedTime() const { return inTransition_ ? NormalizedOf(next_) : 0; }
  float transitionProgress() const;  // 0..1 weight of the next state

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Playback {
    int state = -1;
    float time = 0;     // seconds of state time
    bool fresh = true;  // just entered: events at time zero have not fired yet
  };
  struct Resolved {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<std::pair<int, AnimatorCondition>> conditions;  // parameter index, test
    AnimatorTransition def;
  };

  int FindParam(int id) const;
  bool Known(std::string_view name);
  void EnsureBound();
  Value* Param(int id, AnimatorParameterType type, const char* what);
  const Value* Param(int id, AnimatorParameterType type) const;
  void Warn(std::string_view key, const std::string& message);
  float LengthOf(int state) const;
  float SpeedOf(int state) const;
  float NormalizedOf(const Playback& p) const;
  bool Holds(const Resolved& t) const;
  bool Fireable(const Resolved& t) const;
  void Start(const Resolved& t);
  bool TryTransitions();
  bool Advance(Playback& p, float realDelta);
  bool Dispatch(const std::string& name);
  float NextExitCrossing(const Resolved& t, float from, float to) const;

  std::vector<int> paramIds_;
  std::vector<Value> values_;
  std::vector<Resolved> transitions_;
  std::vector<std::vector<std::pair<float, std::string>>> events_;  // per state, by moment
  std::vector<int> speedParams_;                                    // per state, -1 for none
  Playback current_, next_;
  bool inTransition_ = false;
  float transitionTime_ = 0, transitionDuration_ = 0;
  bool rebindOnEnable_ = false;
  bool bound_ = false;
  uint64_t version_ = 0;  // bumped by jumps, so that a step notices them from inside events
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
