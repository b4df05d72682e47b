/*
 * Keeps a world's animators and simple animations in two lists and steps them in list order,
 * animators first. A step can lead back into Add or Remove, so stepping_ counts the steps under
 * way. While it is above zero, slots keep their places.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SimpleAnimation.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
  if (AnimationSystem* s = world.GetService<AnimationSystem>()) return *s;
  return world.Emplace<AnimationSystem>(world);
}

AnimationSystem* AnimationSystem::Find(World& world) { return world.GetService<AnimationSystem>(); }

AnimationSystem::AnimationSystem(World& world) : world_(world) { world_.AddSystem(this); }

AnimationSystem::~AnimationSystem() {
  world_.RemoveSystem(this);
  // Clears the registration only if it is still this system, so a replacement stays installed.
  if (world_.GetService<AnimationSystem>() == this) world_.SetService<AnimationSystem>(nullptr);
}

namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
// Erasing during a step would shift later entries down and make the loop skip one.
template <class T>
void Drop(std::vector<T*>& v, T* p, bool stepping) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it == v.end()) return;
  if (stepping)
    *it = nullptr;
  else
    v.erase(it);
}
}  // namespace

void AnimationSystem::Add(Animator* a) { AddOnce(animators_, a); }
void AnimationSystem::Remove(Animator* a) { Drop(animators_, a, stepping_ > 0); }
void AnimationSystem::Add(SimpleAnimation* a) { AddOnce(simple_, a); }
void AnimationSystem::Remove(SimpleAnimation* a) { Drop(simple_, a, stepping_ > 0); }

void AnimationSystem::Step(float dt) {
  ++stepping_;
  // Ones added during the step wait for the next one.
  for (size_t i = 0, n = animators_.size(); i < n; ++i)
    if (Animator* a = animators_[i]; a && !a->IsDestroying()) a->Step(dt);
  for (size_t i = 0, n = simple_.size(); i < n; ++i)
    if (SimpleAnimation* a = simple_[i]; a && !a->IsDestroying()) a->Step(dt);
  // Only the outermost step compacts; a nested one would shrink the list below the n its caller
  // still counts to.
  if (--stepping_ == 0) {
    std::erase(animators_, nullptr);
    std::erase(simple_, nullptr);
  }
}

void AnimationSystem::OnUpdate() { Step(world_.time.deltaTime); }

}  // namespace engine
