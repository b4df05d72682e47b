/*
 * Plays one clip at a time by moving a time value forward on each Step. Play picks the clip and
 * rewinds, Step advances, wraps or ends it, and Stop rewinds without forgetting the clip. The clip
 * is remembered by name and looked up again on use, so the list may be edited between steps.
 */
#include "engine/anim/SimpleAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(SimpleAnimation);

void SimpleAnimationClip::VisitFields(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "length", length);
  Field(v, "loop", loop);
}

void SimpleAnimation::VisitFields(FieldVisitor& v) {
  Field(v, "clips", clips);
  Field(v, "clip", clip);
  Field(v, "playAutomatically", playAutomatically);
  Field(v, "speed", speed);
}

const SimpleAnimationClip* SimpleAnimation::Find(std::string_view name) const {
  for (const SimpleAnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// An unknown name changes nothing, so whatever was playing carries on. Naming the clip already
// playing restarts it.
bool SimpleAnimation::Play(std::string_view name) {
  if (!Find(name)) {
    Log::Warning("[SimpleAnimation] '" + gameObject()->Path() + "' has no clip '" + std::string(name) + "'");
    return false;
  }
  current_ = name;
  time_ = 0;
  playing_ = true;
  return true;
}

void SimpleAnimation::Stop() {
  playing_ = false;
  time_ = 0;
}

float SimpleAnimation::normalizedTime() const {
  const SimpleAnimationClip* c = Find(current_);
  return c && c->length > 0 ? time_ / c->length : 0.0f;
}

void SimpleAnimation::Step(float deltaTime) {
  if (!playing_) return;
  const SimpleAnimationClip* c = Find(current_);
  const float dt = deltaTime * speed;
  // Tested before time_ is touched, because a NaN or infinity added to it would stay there.
  if (!c || !std::isfinite(dt)) return;
  // A negative speed holds the clip still and does not play it backwards.
  time_ += std::max(0.0f, dt);
  if (c->length <= 0) {
    playing_ = c->loop;
    time_ = 0;
  } else if (c->loop) {
    // Keeps the overshoot, even across several loops: at 1.9 s of a 2 s clip, a step of 0.3 s
    // gives 0.2 s.
    time_ = std::fmod(time_, c->length);
  } else if (time_ >= c->length) {
    time_ = c->length;  // holds its last pose
    playing_ = false;
  }
}

void SimpleAnimation::OnEnable() {
  AnimationSystem::Of(world()).Add(this);
  if (playAutomatically && !clip.empty()) Play(clip);
}

void SimpleAnimation::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Find(world())) s->Remove(this);
  playing_ = false;
}

}  // namespace engine
