/*
 * Names the fields of the controller's records for a FieldVisitor and looks up states and
 * parameters by name. The controller's own VisitFields hands over whole lists of records, whose
 * VisitFields functions then cover one record each. The lookups turn the names used in those
 * records into indexes into the same lists, so an index holds only while its list keeps its order.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

void AnimatorParameter::VisitFields(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "type", type);
  Field(v, "defaultFloat", defaultFloat);
  Field(v, "defaultInt", defaultInt);
  Field(v, "defaultBool", defaultBool);
}

void AnimatorCondition::VisitFields(FieldVisitor& v) {
  Field(v, "parameter", parameter);
  Field(v, "mode", mode);
  Field(v, "threshold", threshold);
}

void AnimationEventKey::VisitFields(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "time", time);
  Field(v, "normalized", normalized);
}

void AnimatorState::VisitFields(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "length", length);
  Field(v, "speed", speed);
  Field(v, "speedParameter", speedParameter);
  Field(v, "loop", loop);
  Field(v, "events", events);
}

void AnimatorTransition::VisitFields(FieldVisitor& v) {
  Field(v, "from", from);
  Field(v, "to", to);
  Field(v, "conditions", conditions);
  Field(v, "hasExitTime", hasExitTime);
  Field(v, "exitTime", exitTime);
  Field(v, "duration", duration);
  Field(v, "offset", offset);
  Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::VisitFields(FieldVisitor& v) {
  Field(v, "parameters", parameters);
  Field(v, "states", states);
  Field(v, "transitions", transitions);
  Field(v, "defaultState", defaultState);
}

// Takes the first exact, case-sensitive match, so a later state with a duplicate name is never
// found. An empty name gets no special treatment here: falling back to the first state is up to
// the caller.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
