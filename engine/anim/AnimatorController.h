#pragma once
// AnimatorController: the data of an animation state machine (parameters, states with their clip
// timing and events, transitions), as plain records so that it can come from a data file.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

enum class AnimatorParameterType : int { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  void VisitFields(FieldVisitor& v);
};

// If / IfNot test bools and triggers; the others compare ints and floats with the threshold.
enum class AnimatorConditionMode : int { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  void VisitFields(FieldVisitor& v);
};

// A named moment of a state's clip: seconds into the clip, or a fraction of it when normalized.
struct AnimationEventKey {
  std::string name;
  float time = 0;
  bool normalized = false;
  void VisitFields(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds of its clip at speed 1
  float speed = 1;
  std::string speedParameter;  // a float parameter that multiplies speed, when set
  bool loop = true;
  std::vector<AnimationEventKey> events;
  void VisitFields(FieldVisitor& v);
};

constexpr const char* kAnyState = "Any State";

struct AnimatorTransition {
  std::string from;  // a state, or kAnyState (also when empty)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;               // normalized time of `from`; below 1 on a looping state it recurs each loop
  float duration = 0;               // seconds of blending into `to`
  float offset = 0;                 // normalized time `to` starts at
  bool canTransitionToSelf = true;  // for kAnyState transitions
  void VisitFields(FieldVisitor& v);
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // the first state when empty
  void VisitFields(FieldVisitor& v);

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

}  // namespace engine
