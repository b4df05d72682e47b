/*
 * Runs an AnimatorController as a state machine over clip time and sends the clips' events to
 * receivers on the same object. Rebind() turns the controller's names into indices and sorted
 * event lists, which the rest relies on, so entry points that change anything call EnsureBound()
 * first. Step() spends the frame's time in segments, cut at exit times and at the ends of blends;
 * Advance() moves one clip and fires its events, and Start() takes a transition. Play, CrossFade
 * and Rebind raise version_, which tells a running step that a receiver changed things and that it
 * must stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(Animator);

namespace {
// Infinity compares later than any real crossing, so Step never picks it.
constexpr float kNever = std::numeric_limits<float>::infinity();
// When the segments run out, the rest of the frame's time is dropped.
constexpr int kMaxSegments = 64;  // transitions one step may pass through
// Two states whose instant transitions both hold would otherwise swap forever within one frame.
constexpr int kMaxChain = 8;      // instant transitions taken in a row
constexpr long kMaxLoopsPerStep = 1000;
// The name getters return references, so "no state" needs a string that outlives the call.
const std::string kNone;

bool IsTrigger(const AnimatorParameter& p) { return p.type == AnimatorParameterType::Trigger; }
}  // namespace

void Animator::VisitFields(FieldVisitor& v) {
  Field(v, "controller", controller);
  Field(v, "speed", speed);
  Field(v, "keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

// 32-bit FNV-1a. The cast to unsigned char gives bytes above 127 the same hash whether or not char
// is signed.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(h);
}

// --- parameters ---

int Animator::FindParam(int id) const {
  // The first match wins, which is why the first of two equal names counts.
  for (size_t i = 0; i < paramIds_.size(); ++i)
    if (paramIds_[i] == id) return static_cast<int>(i);
  return -1;
}

// Reports once per key for each animator, since setters may run every frame. Rebind does not clear
// the keys, so a repeated problem stays quiet.
void Animator::Warn(std::string_view key, const std::string& message) {
  if (warned_.insert(std::string(key)).second) Log::Warning("[Animator] '" + gameObject()->Path() + "' " + message);
}

// Binds if needed, then checks that the parameter exists and has the right type. A trigger also
// passes as a bool, but a bool does not pass as a trigger. The pointer goes into values_ and is
// good only until the next Rebind.
Animator::Value* Animator::Param(int id, AnimatorParameterType type, const char* what) {
  EnsureBound();
  const int i = FindParam(id);
  if (i < 0) {
    Warn("id:" + std::to_string(id), std::string("has no parameter for ") + what + " (id " + std::to_string(id) + ")");
    return nullptr;
  }
  const AnimatorParameter& p = controller.parameters[static_cast<size_t>(i)];
  const bool boolish = type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger;
  if (p.type != type && !boolish) {
    Warn("type:" + p.name, "parameter '" + p.name + "' is not of the type " + what + " expects");
    return nullptr;
  }
  return &values_[static_cast<size_t>(i)];
}

// The reading side neither binds nor warns: an unknown id, a wrong type or an animator not yet
// bound gives null, which the getters turn into 0 or false.
const Animator::Value* Animator::Param(int id, AnimatorParameterType type) const {
  const int i = FindParam(id);
  if (i < 0) return nullptr;
  const AnimatorParameterType t = controller.parameters[static_cast<size_t>(i)].type;
  if (t != type && !(type == AnimatorParameterType::Bool && t == AnimatorParameterType::Trigger)) return nullptr;
  return &values_[static_cast<size_t>(i)];
}

void Animator::SetFloat(int id, float value) {
  if (Value* v = Param(id, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(int id, int value) {
  if (Value* v = Param(id, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetBool(int id, bool value) {
  if (Value* v = Param(id, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetTrigger(int id) {
  if (Value* v = Param(id, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Value* v = Param(id, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
float Animator::GetFloat(int id) const {
  const Value* v = Param(id, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}
int Animator::GetInteger(int id) const {
  const Value* v = Param(id, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
bool Animator::GetBool(int id) const {
  const Value* v = Param(id, AnimatorParameterType::Bool);
  return v && v->b;
}

// Names report themselves when unknown, which ids cannot.
bool Animator::Known(std::string_view name) {
  // Checks the name alone; the type is checked by the id overload that is called next.
  EnsureBound();
  if (FindParam(StringToHash(name)) >= 0) return true;
  Warn("name:" + std::string(name), "has no parameter '" + std::string(name) + "'");
  return false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Known(name)) SetFloat(StringToHash(name), value);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Known(name)) SetInteger(StringToHash(name), value);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Known(name)) SetBool(StringToHash(name), value);
}
void Animator::SetTrigger(std::string_view name) {
  if (Known(name)) SetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(std::string_view name) {
  if (Known(name)) ResetTrigger(StringToHash(name));
}
float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
int Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

// --- set-up ---

void Animator::Rebind() {
  bound_ = true;
  // A step in progress holds references into the lists rebuilt below, so it has to see the change
  // and stop.
  ++version_;
  const AnimatorController& c = controller;
  paramIds_.clear();
  values_.clear();
  for (const AnimatorParameter& p : c.parameters) {
    if (std::find(paramIds_.begin(), paramIds_.end(), StringToHash(p.name)) != paramIds_.end())
      Warn("dup:" + p.name, "has parameter '" + p.name + "' twice; the first one counts");
    paramIds_.push_back(StringToHash(p.name));
    // A trigger starts unset even if the controller gives it a true default.
    values_.push_back({p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
  }
  transitions_.clear();
  for (const AnimatorTransition& t : c.transitions) {
    Resolved r;
    r.def = t;  // a copy: the controller may be edited before the next Rebind
    const bool any = t.from.empty() || t.from == kAnyState;
    // -1 stands for any state, but an unknown name also comes back negative, so the check below
    // needs the separate flag.
    r.from = any ? -1 : c.FindState(t.from);
    r.to = c.FindState(t.to);
    const std::string label = "transition '" + (any ? std::string(kAnyState) : t.from) + "' -> '" + t.to + "'";
    if ((!any && r.from < 0) || r.to < 0) {
      Warn("t:" + label, "has a " + label + " between unknown states; it is left out");
      continue;
    }
    bool ok = true;
    for (const AnimatorCondition& cond : t.conditions) {
      const int pi = c.FindParameter(cond.parameter);
      // If and IfNot need a bool or trigger, the comparisons a float or int. One bad condition
      // drops the whole transition, because without that condition it would fire too easily.
      const bool wantsBool = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
      const bool isBool = pi >= 0 && (c.parameters[static_cast<size_t>(pi)].type == AnimatorParameterType::Bool ||
                                      IsTrigger(c.parameters[static_cast<size_t>(pi)]));
      if (pi < 0 || wantsBool != isBool) {
        Warn("t:" + label + ":" + cond.parameter, "has a " + label + " testing parameter '" + cond.parameter +
                                                      (pi < 0 ? "', which does not exist" : "' the wrong way") +
                                                      "; it is left out");
        ok = false;
        break;
      }
      r.conditions.emplace_back(pi, cond);
    }
    if (ok) transitions_.push_back(std::move(r));
  }
  // One entry per state even when it has no events, since EnsureBound compares this size with the
  // number of states.
  events_.assign(c.states.size(), {});
  speedParams_.assign(c.states.size(), -1);
  for (size_t si = 0; si < c.states.size(); ++si) {
    const AnimatorState& st = c.states[si];
    const float len = LengthOf(static_cast<int>(si));
    for (const AnimationEventKey& e : st.events) {
      // A normalized time of 0.5 in a 2 s clip becomes 1 s. Times are held within the clip, so an
      // event at 3 s fires at 2 s, and one that is not finite fires at 0.
      const float at = e.normalized ? e.time * len : e.time;
      events_[si].emplace_back(std::clamp(std::isfinite(at) ? at : 0.0f, 0.0f, len), e.name);
    }
    // Stable, so events at the same moment keep their authored order.
    std::stable_sort(events_[si].begin(), events_[si].end(), [](auto& a, auto& b) { return a.first < b.first; });
    if (st.speedParameter.empty()) continue;
    const int pi = c.FindParameter(st.speedParameter);
    if (pi >= 0 && c.parameters[static_cast<size_t>(pi)].type == AnimatorParameterType::Float)
      speedParams_[si] = pi;
    else
      Warn("speed:" + st.name,
           "state '" + st.name + "' has no float parameter '" + st.speedParameter + "' for its speed");
  }
  // Without a usable default the first state is taken. With no states at all it stays -1, and Step
  // does nothing.
  int first = c.states.empty() ? -1 : 0;
  if (!c.defaultState.empty()) {
    if (const int d = c.FindState(c.defaultState); d >= 0)
      first = d;
    else
      Warn("default", "has no default state '" + c.defaultState + "'");
  }
  // The last value marks the playback as fresh, which lets an event at exactly time 0 fire on the
  // first advance.
  current_ = {first, 0, true};
  next_ = {};
  inTransition_ = false;
  transitionTime_ = transitionDuration_ = 0;
}

void Animator::Awake() { Rebind(); }

// Bound, and to a controller of the same shape (one edited without Rebind() is bound again).
void Animator::EnsureBound() {
  // Only the counts are compared. An edit that keeps both, such as a new event time, needs an
  // explicit Rebind().
  if (!bound_ || events_.size() != controller.states.size() || values_.size() != controller.parameters.size()) Rebind();
}

void Animator::OnEnable() {
  // The reset waits until the component is switched on again, so the last state can still be read
  // while it is off.
  if (rebindOnEnable_) Rebind();
  rebindOnEnable_ = false;
  AnimationSystem::Of(world()).Add(this);
}

void Animator::OnDisable() {
  // Find rather than Of, so that switching off never creates a system just to leave it.
  if (AnimationSystem* s = AnimationSystem::Find(world())) s->Remove(this);
  rebindOnEnable_ = !keepAnimatorStateOnDisable;
}

// --- reading ---

const std::string& Animator::currentStateName() const {
  // The controller may have lost states since it was bound, so the index is checked against its
  // present size.
  return current_.state >= 0 && current_.state < static_cast<int>(controller.states.size())
             ? controller.states[static_cast<size_t>(current_.state)].name
             : kNone;
}

const std::string& Animator::nextStateName() const {
  return inTransition_ && next_.state >= 0 && next_.state < static_cast<int>(controller.states.size())
             ? controller.states[static_cast<size_t>(next_.state)].name
             : kNone;
}

float Animator::transitionProgress() const {
  return inTransition_ && transitionDuration_ > 0 ? std::clamp(transitionTime_ / transitionDuration_, 0.0f, 1.0f)
                                                  : 0.0f;
}

// A length that is negative or not finite counts as an empty clip.
float Animator::LengthOf(int state) const {
  const float l = controller.states[static_cast<size_t>(state)].length;
  return std::isfinite(l) && l > 0 ? l : 0.0f;
}

// The state's speed times its parameter, if it has one: 1.5 with a parameter of 2 gives 3.
// Negative or non-finite results become 0, so clips stand still rather than run backwards.
float Animator::SpeedOf(int state) const {
  const AnimatorState& s = controller.states[static_cast<size_t>(state)];
  float v = s.speed;
  if (const int pi = speedParams_[static_cast<size_t>(state)]; pi >= 0) v *= values_[static_cast<size_t>(pi)].f;
  return std::isfinite(v) && v > 0 ? v : 0.0f;
}

// Time is not wrapped for loops: 5 s into a looping 2 s clip reads 2.5.
float Animator::NormalizedOf(const Playback& p) const {
  if (p.state < 0 || p.state >= static_cast<int>(events_.size())) return 0;
  const float l = LengthOf(p.state);
  return l > 0 ? p.time / l : 1.0f;  // an empty clip is over at once
}

// --- playing ---

void Animator::Play(std::string_view state, float normalizedTime) {
  EnsureBound();
  const int s = controller.FindState(state);
  if (s < 0) return Warn("state:" + std::string(state), "has no state '" + std::string(state) + "' to play");
  // Starting at 0.5 in a 2 s clip means 1 s, and negative starts become 0. This also drops a blend
  // under way.
  current_ = {s, std::max(0.0f, normalizedTime) * LengthOf(s), true};
  inTransition_ = false;
  ++version_;
}

void Animator::CrossFade(std::string_view state, float duration, float normalizedTime) {
  // Written this way round so that a NaN duration also switches at once.
  if (!(duration > 0)) return Play(state, normalizedTime);
  EnsureBound();
  const int s = controller.FindState(state);
  if (s < 0) return Warn("state:" + std::string(state), "has no state '" + std::string(state) + "' to play");
  // There is nothing to blend from, so the state starts directly.
  if (current_.state < 0) return Play(state, normalizedTime);
  // A blend already under way loses its target, and the new one starts from the state that was
  // being left.
  next_ = {s, std::max(0.0f, normalizedTime) * LengthOf(s), true};
  inTransition_ = true;
  transitionTime_ = 0;
  transitionDuration_ = duration;
  ++version_;
}

// All conditions must hold, and a transition with none always does. Triggers are only read here;
// Start resets them once the transition is really taken.
bool Animator::Holds(const Resolved& t) const {
  for (const auto& [pi, cond] : t.conditions) {
    const Value& v = values_[static_cast<size_t>(pi)];
    const bool isInt = controller.parameters[static_cast<size_t>(pi)].type == AnimatorParameterType::Int;
    const float x = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = x > cond.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = x < cond.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = x == cond.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = x != cond.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Ready to go now: conditions hold and, with an exit time, a clip that does not loop is past it
// (looping ones leave as the time passes the exit point, see NextExitCrossing).
bool Animator::Fireable(const Resolved& t) const {
  if (!Holds(t)) return false;
  if (!t.def.hasExitTime) return true;
  const AnimatorState& s = controller.states[static_cast<size_t>(current_.state)];
  const float len = LengthOf(current_.state);
  // For such a loop "past the exit time" would be true for good after the first pass, so these
  // leave only at a crossing. An exit time of 1 or more is a single point even in a loop.
  if (s.loop && len > 0 && t.def.exitTime < 1) return false;
  return current_.time >= t.def.exitTime * len;
}

// Gives the clip time in the span at which the exit point is next reached, or kNever. In a looping
// 2 s clip with exit 0.25, the point is 0.5 s; going from 3 to 5, ceil(2.5 / 2) = 2 loops are
// added, which gives 4.5.
float Animator::NextExitCrossing(const Resolved& t, float from, float to) const {
  const float len = LengthOf(current_.state);
  if (len <= 0) return kNever;
  const float exit = t.def.exitTime * len;
  const bool loop = controller.states[static_cast<size_t>(current_.state)].loop;
  float at = exit;
  if (loop && t.def.exitTime < 1) {
    at = exit + std::max(0.0f, std::ceil((from - exit) / len)) * len;
    // A point exactly at the start was already dealt with unless the playback is fresh. Taking it
    // again would leave Step with no time to move on.
    if (at <= from && !(current_.fresh && at == from)) at += len;
  } else if (at < from || (at == from && !current_.fresh)) {
    return kNever;
  }
  return at <= to ? at : kNever;
}

void Animator::Start(const Resolved& t) {
  // Only the transition that is taken uses up its triggers; those tested by others stay set.
  for (const auto& [pi, cond] : t.conditions)
    if (IsTrigger(controller.parameters[static_cast<size_t>(pi)])) values_[static_cast<size_t>(pi)].b = false;
  const Playback n{t.to, std::max(0.0f, t.def.offset) * LengthOf(t.to), true};
  if (t.def.duration > 0) {
    next_ = n;
    inTransition_ = true;
    transitionTime_ = 0;
    transitionDuration_ = t.def.duration;
  } else {
    // version_ is left alone, as this is the step's own change and must not look like an
    // interruption.
    current_ = n;
    inTransition_ = false;
  }
}

bool Animator::TryTransitions() {
  bool moved = false;
  // Ends as soon as a blend begins, because no transition is considered while one is running.
  for (int chain = 0; chain < kMaxChain && !inTransition_ && current_.state >= 0; ++chain) {
    const Resolved* pick = nullptr;
    for (int pass = 0; pass < 2 && !pick; ++pass)  // "any state" first, as authored
      for (const Resolved& t : transitions_) {
        if (t.from != (pass == 0 ? -1 : current_.state)) continue;
        // Otherwise a condition that stays true would restart the same state again and again.
        if (t.from < 0 && !t.def.canTransitionToSelf && t.to == current_.state) continue;
        if (Fireable(t)) {
          pick = &t;
          break;
        }
      }
    if (!pick) break;
    Start(*pick);
    moved = true;
  }
  return moved;
}

bool Animator::Dispatch(const std::string& name) {
  // False means that the caller must stop. The receivers not yet called are then skipped as well.
  const uint64_t version = version_;
  for (IAnimationEventReceiver* r : gameObject()->GetComponents<IAnimationEventReceiver>()) {
    r->OnAnimationEvent(name);
    // A receiver may play another state, switch us off or destroy the object.
    if (version_ != version || !IsActiveAndEnabled() || IsDestroying()) return false;
  }
  return true;
}

// Moves one playback and fires the events it passes. The span leaves out its start and includes
// its end, so an event on the border of two steps fires once; a fresh playback includes the start
// too. On false the time is left as it stands, since a receiver may have replaced the playback.
bool Animator::Advance(Playback& p, float realDelta) {
  const AnimatorState& s = controller.states[static_cast<size_t>(p.state)];
  const float len = LengthOf(p.state);
  const float t0 = p.time, t1 = t0 + std::max(0.0f, realDelta) * SpeedOf(p.state);
  const bool inclusive = p.fresh;
  p.fresh = false;
  auto due = [&](float at) { return inclusive ? at >= t0 && at <= t1 : at > t0 && at <= t1; };
  const auto& order = events_[static_cast<size_t>(p.state)];
  if (!order.empty()) {
    // In clip order, loop after loop, each moment once per pass.
    long k0 = 0, k1 = 0;
    if (s.loop && len > 0) {
      // Begins one loop early because an event at the clip's end belongs to the loop before: with
      // a 2 s clip and a fresh start at 4 s, an event at 2 s falls due in loop 1, while floor(4 /
      // 2) is 2.
      k0 = static_cast<long>(std::floor(t0 / len)) - 1;
      k1 = static_cast<long>(std::floor(t1 / len));
      // After a huge step only about the last thousand loops fire their events.
      k0 = std::max({k0, k1 - kMaxLoopsPerStep, -1L});
    }
    for (long k = k0; k <= k1; ++k)
      for (const auto& [at, e] : order) {
        const float when = static_cast<float>(k) * len + at;
        if (when < 0 || !due(when)) continue;
        p.time = when;  // receivers read the moment of their event
        if (!Dispatch(e)) return false;
      }
  }
  p.time = t1;
  return true;
}

void Animator::Step(float deltaTime) {
  EnsureBound();
  if (current_.state < 0) return;
  // Read after EnsureBound, whose Rebind would otherwise look like an interruption.
  const uint64_t version = version_;
  const bool active = IsActiveAndEnabled();
  auto interrupted = [&] { return version_ != version || IsActiveAndEnabled() != active || IsDestroying(); };
  // A negative or non-finite time counts as 0, but transitions are still tried.
  float remaining = std::isfinite(deltaTime * speed) ? std::max(0.0f, deltaTime * speed) : 0.0f;

  // Before any time passes, so that parameters set earlier in the frame act on this step.
  TryTransitions();
  for (int segment = 0; segment < kMaxSegments; ++segment) {
    if (inTransition_) {
      // Both clips get the same share of real time, each at its own speed. With 0.5 s left and 0.1
      // s of a 0.3 s blend done, 0.2 s goes here and 0.3 s is left for the new state.
      const float used = std::min(remaining, transitionDuration_ - transitionTime_);
      if (!Advance(current_, used) || interrupted()) return;
      if (!Advance(next_, used) || interrupted()) return;
      transitionTime_ += used;
      remaining -= used;
      if (transitionTime_ >= transitionDuration_) {
        // The target keeps the time it reached during the blend, so its events do not fire again.
        current_ = next_;
        inTransition_ = false;
        TryTransitions();
        continue;
      }
      return;
    }
    // Where the clip passes the exit time of a transition that may go, the step goes on there.
    const float speedNow = SpeedOf(current_.state);
    // The end is in clip time, so the real time left is scaled by the state's speed.
    const float end = current_.time + remaining * speedNow;
    const Resolved* pick = nullptr;
    float at = kNever;
    if (speedNow > 0)
      for (int pass = 0; pass < 2; ++pass)
        for (const Resolved& t : transitions_) {
          if (t.from != (pass == 0 ? -1 : current_.state) || !t.def.hasExitTime || !Holds(t)) continue;
          if (t.from < 0 && !t.def.canTransitionToSelf && t.to == current_.state) continue;
          // The earliest crossing wins. On a tie the first one found stays, so any-state
          // transitions come before the state's own.
          if (const float c = NextExitCrossing(t, current_.time, end); c < at) at = c, pick = &t;
        }
    if (!pick) {
      Advance(current_, remaining);
      return;
    }
    // Back from clip time to real time: 1 s of clip at speed 2 costs 0.5 s.
    const float used = std::min(remaining, (at - current_.time) / speedNow);
    if (!Advance(current_, used) || interrupted()) return;
    // Set exactly, since rounding could stop just short of the point and the same crossing would
    // be found again.
    current_.time = at;
    remaining -= used;
    // Events fired on the way may have changed a parameter, so the conditions are tested again. If
    // they fail, the clip plays on from here, as a point at the start no longer counts.
    if (Holds(*pick)) Start(*pick);
    TryTransitions();
  }
}

}  // namespace engine
