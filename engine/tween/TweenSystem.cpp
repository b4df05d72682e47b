/*
 * Owns the world's tweens and drives them from the frame update. New tweens wait in pending_ until
 * Step moves them to tweens_, so callbacks can start tweens without growing the list being
 * stepped. Killing only marks a tween inactive; its entry is dropped by a later sweep in Step.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

using detail::TweenCore;

TweenSystem::TweenSystem(World& world) : world_(world) {
  world_.SetService<TweenSystem>(this);
  world_.AddSystem(this);
}

TweenSystem::~TweenSystem() {
  // The world is ending: nothing more runs, not even OnKill.
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) t->KillNow(true);
  world_.RemoveSystem(this);
  // Cleared only if it still points here, so a system registered later keeps its place.
  if (world_.GetService<TweenSystem>() == this) world_.SetService<TweenSystem>(nullptr);
}

TweenSystem& TweenSystem::Of(World& world) {
  if (TweenSystem* s = world.GetService<TweenSystem>()) return *s;
  return world.Emplace<TweenSystem>(world);
}

void TweenSystem::OnUpdate() { Step(world_.time.deltaTime, world_.time.unscaledDeltaTime); }

void TweenSystem::Add(std::shared_ptr<TweenCore> t) { pending_.push_back(std::move(t)); }

void TweenSystem::Step(float deltaTime, float unscaledDeltaTime) {
  // A callback that calls Step again would otherwise move and erase entries under the running
  // loop.
  if (stepping_) return;
  stepping_ = true;
  // Tweens killed or taken into a sequence before their first step are dropped here.
  for (auto& t : pending_)
    if (t->active && !t->parent) tweens_.push_back(std::move(t));
  pending_.clear();
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* t = tweens_[i].get();
    if (t->active && !t->parent) t->Update(t->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  }
  stepping_ = false;
  // Ended tweens go here, outside every callback; sequences own the tweens they took.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->parent; });
}

template <class Match>
int TweenSystem::KillWhere(Match match, bool complete) {
  int count = 0;
  // Only what runs now: tweens that the callbacks start are left alone.
  for (auto* list : {&tweens_, &pending_}) {
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      // The copy keeps the tween alive and the reference valid when a callback adds to pending_
      // and the vector reallocates.
      std::shared_ptr<TweenCore> t = (*list)[i];
      if (!t->active || t->parent || !match(*t)) continue;
      // Counted before the kill: a tween whose target is already destroyed still ends, silently,
      // but adds nothing to the result.
      count += t->Alive();
      t->Kill(complete);
    }
  }
  return count;
}

int TweenSystem::Kill(const void* targetKey, bool complete) {
  // Tweens without a target hold a null key, so a null argument would match all of them.
  if (!targetKey) return 0;
  return KillWhere([targetKey](const TweenCore& t) { return t.targetKey == targetKey; }, complete);
}

int TweenSystem::KillById(int64_t id, bool complete) {
  return KillWhere([id](const TweenCore& t) { return t.idKind == TweenCore::IdKind::Int && t.intId == id; }, complete);
}

int TweenSystem::KillById(std::string_view id, bool complete) {
  return KillWhere(
      [id](const TweenCore& t) { return t.idKind == TweenCore::IdKind::String && t.stringId == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
  return KillWhere([](const TweenCore&) { return true; }, complete);
}

// A paused tween doesn't count here, though ActiveCount includes it.
bool TweenSystem::IsTweening(const void* targetKey) const {
  if (!targetKey) return false;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (t->targetKey == targetKey && !t->parent && t->Live() && !t->paused) return true;
  return false;
}

size_t TweenSystem::ActiveCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) n += !t->parent && t->Live();
  return n;
}

}  // namespace engine
